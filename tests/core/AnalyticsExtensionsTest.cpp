/*
 * Checks which reports the analytics helpers send, in what order, and what they leave in the
 * preferences store. Each test calls a helper with a world, then reads the recorder's transcript
 * and the stored keys. One recorder serves as both the progression and the event service, so a
 * report sent to both appears as two lines. The user profile lives in GameStatics rather than in
 * the world, so it outlasts a single call and has to be reset where a test wants a fresh one.
 */
#include "CoreFixture.h"
#include "core/AnalyticsExtensions.h"
#include "core/Constants.h"
#include "platform/Errors.h"
#include "platform/Log.h"

namespace skyrend {
namespace {
using Lines = std::vector<std::string>;

class AnalyticsExtensionsTest : public testing::CoreFixture {};

// The fixture's clock stands at 23 December 2026, stored as day, month and two-digit year. The
// profile update comes last, which the other tests rely on when they read the last call.
TEST_F(AnalyticsExtensionsTest, FirstGameStartWritesTheRegistrationDayAndReportsInOrder) {
  AnalyticsExtensions::SendGameStartEvent(*world, 1);
  EXPECT_EQ(prefs->GetString(Constants::RegistrationDayKey, ""), "23.12.26");
  EXPECT_EQ(Events(), (Lines{"progression start game_start count=1 merge=false", "event game_start count=1",
                             "profile session_count=1 reg_day=\"23.12.26\" days_in_game=0"}));
}

TEST_F(AnalyticsExtensionsTest, DaysInGameCountWholeDaysAndGoNegativeWhenTheClockGoesBack) {
  struct Case {
    const char* stored;
    DateTime now;
    double days;
  };
  for (const Case& c : {Case{"01.12.26", DateTime(2026, 12, 31, 23, 59, 0), 30},
                        Case{"28.12.26", DateTime(2026, 12, 23, 8, 0, 0), -5},
                        Case{"31.12.25", DateTime(2026, 1, 1, 0, 0, 1), 1}}) {
    prefs->SetString(Constants::RegistrationDayKey, c.stored);
    clock.SetNow(c.now);
    // Without the reset the profile would carry the registration day of the previous case into
    // this one.
    GameStatics::Get().userProfile.reset();
    analytics.Clear();
    AnalyticsExtensions::SendGameStartEvent(*world, 4);
    EXPECT_EQ(analytics.Calls().back().profile.GetNumber("days_in_game"), c.days) << c.stored;
    EXPECT_EQ(prefs->GetString(Constants::RegistrationDayKey, ""), c.stored);  // written once only
  }
}

TEST_F(AnalyticsExtensionsTest, AnUnreadableRegistrationDayCountsFromTodayWithOneWarning) {
  prefs->SetString(Constants::RegistrationDayKey, "3l.1");
  // The capture has to exist before the call, or the warning would be missed.
  LogCapture log;
  AnalyticsExtensions::SendGameStartEvent(*world, 2);
  EXPECT_EQ(analytics.Calls().back().profile.GetNumber("days_in_game"), 0.0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("_registrationDay"));
}

TEST_F(AnalyticsExtensionsTest, ProfileKeepsEveryUpdateOfTheRunAndTheFirstRegistrationDay) {
  AnalyticsExtensions::SendGameStartEvent(*world, 3);
  AnalyticsExtensions::UpdateUserSoft(*world, 120);
  // Midnight on the 24th is less than 24 hours after the first start at 10:30, yet counts as day
  // 1, since the stored day has no time. The later start replaces days_in_game but keeps reg_day
  // and current_soft.
  clock.SetNow(DateTime(2026, 12, 24));
  AnalyticsExtensions::SendGameStartEvent(*world, 3);  // reg_day is set only if undefined
  EXPECT_EQ(Events().back(), "profile session_count=3 reg_day=\"23.12.26\" days_in_game=1 current_soft=120");
}

// The stored number counts purchases, not money: 5 becomes 6 and then 7, whatever the amounts of
// 20 and 35. Each report carries the count that includes its own purchase.
TEST_F(AnalyticsExtensionsTest, SoftSpentCountsPurchasesInTheStore) {
  prefs->SetInt(Constants::SoftSpentsKey, 5);
  AnalyticsExtensions::SendSoftSpentEvent(*world, "Health", 20);
  AnalyticsExtensions::SendSoftSpentEvent(*world, "Speed", 35);
  EXPECT_EQ(prefs->GetInt(Constants::SoftSpentsKey, 0), 7);
  EXPECT_EQ(
      Events(),
      (Lines{"progression start soft_spent type=\"Upgrade\" name=\"Health\" amount=20 count=6 merge=false",
             "event soft_spent type=\"Upgrade\" name=\"Health\" amount=20 count=6",
             "progression start soft_spent type=\"Upgrade\" name=\"Speed\" amount=35 count=7 merge=false",
             "event soft_spent type=\"Upgrade\" name=\"Speed\" amount=35 count=7"}));
}

TEST_F(AnalyticsExtensionsTest, LevelStartAndPlayTimeReports) {
  AnalyticsExtensions::SendLevelStartEvent(*world, 2);
  AnalyticsExtensions::LogTime(*world, 15);
  EXPECT_EQ(Events(), (Lines{"progression start level_start level=2 merge=false", "event level_start level=2",
                             "event play_time elapsed_minutes=15"}));
}

TEST_F(AnalyticsExtensionsTest, TheCountersLiveInTheStoreOfTheWorldTheyAreGiven) {
  // Declared before the world that holds a raw pointer to it, so the store is destroyed after that
  // world.
  auto otherPrefs = PrefsStore::OpenInMemory();
  World other;
  other.SetService<PrefsStore>(otherPrefs.get());
  other.SetService<IClock>(&clock);
  other.SetService<IProgressionAnalytics>(&analytics);
  other.SetService<IEventAnalytics>(&analytics);
  prefs->SetInt(Constants::SoftSpentsKey, 5);
  otherPrefs->SetString(Constants::RegistrationDayKey, "20.12.26");
  AnalyticsExtensions::SendSoftSpentEvent(other, "Cargo", 10);
  AnalyticsExtensions::SendGameStartEvent(other, 2);
  // The second store counts from nothing to 1 while the first keeps its 5. The 3 days below run
  // from the 20th in the second store to the 23rd on the shared clock.
  EXPECT_EQ(otherPrefs->GetInt(Constants::SoftSpentsKey, 0), 1);
  EXPECT_EQ(prefs->GetInt(Constants::SoftSpentsKey, 0), 5);
  EXPECT_FALSE(prefs->HasKey(Constants::RegistrationDayKey));
  EXPECT_EQ(analytics.Calls().back().profile.GetNumber("days_in_game"), 3.0);
}

TEST_F(AnalyticsExtensionsTest, AWorldShortOfAServiceReportsNothingAndSaysWhichIsMissing) {
  struct Case {
    const char* missing;
    bool prefs, progression, events, clock;
  };
  for (const Case& c :
       {Case{"PrefsStore", false, true, true, true}, Case{"IProgressionAnalytics", true, false, true, true},
        Case{"IEventAnalytics", true, true, false, true}, Case{"IClock", true, true, true, false}}) {
    World short_;
    if (c.prefs) short_.SetService<PrefsStore>(prefs.get());
    if (c.progression) short_.SetService<IProgressionAnalytics>(&analytics);
    if (c.events) short_.SetService<IEventAnalytics>(&analytics);
    if (c.clock) short_.SetService<IClock>(&clock);
    analytics.Clear();
    try {
      AnalyticsExtensions::SendGameStartEvent(short_, 1);
      // Reached only if the call did not throw, so a silent return fails the test too.
      ADD_FAILURE() << c.missing << ": no error";
    } catch (const InvalidOperationError& e) {
      EXPECT_NE(std::string(e.what()).find(c.missing), std::string::npos) << e.what();
    }
    EXPECT_TRUE(analytics.Calls().empty()) << c.missing;
    // All services must be found before anything is written: a missing clock or analytics service
    // may not leave a registration day behind.
    EXPECT_FALSE(prefs->HasKey(Constants::RegistrationDayKey)) << c.missing;
  }
}

}  // namespace
}  // namespace skyrend
