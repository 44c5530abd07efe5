/*
 * Checks what the analytics helpers send and what they save while doing so. The fixture binds them
 * to an in-memory store, a recording client and a clock that stands at 23 December 2026 until a
 * test moves it. Each test seeds the store, calls a helper and compares the recorded transcript,
 * where order matters. The user profile lives in shared game state and gathers updates across
 * calls, so a test that needs a fresh one has to reset it.
 */
#include "CoreFixture.h"
#include "core/Constants.h"
#include "platform/Log.h"

namespace skyrend {
namespace {
using Lines = std::vector<std::string>;

class AnalyticsExtensionsTest : public testing::CoreFixture {};

TEST_F(AnalyticsExtensionsTest, FirstGameStartWritesTheRegistrationDayAndReportsInOrder) {
  // The stored day is written as day.month.year with two digits each, and the same text goes into
  // the profile, which is sent after the progression and the plain event.
  AnalyticsExtensions::SendGameStartEvent(1);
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
  // From 1 December to 23:59 on the 31st is 30 days, as the started day does not count. From the
  // 28th back to 08:00 on the 23rd is -5, where cutting -4.67 towards zero would give -4. The last
  // case crosses a year end and counts one day after a single second.
  for (const Case& c : {Case{"01.12.26", DateTime(2026, 12, 31, 23, 59, 0), 30},
                        Case{"28.12.26", DateTime(2026, 12, 23, 8, 0, 0), -5},
                        Case{"31.12.25", DateTime(2026, 1, 1, 0, 0, 1), 1}}) {
    prefs->SetString(Constants::RegistrationDayKey, c.stored);
    clock.SetNow(c.now);
    // The profile outlives the call, so without this reset a case would start with the values of
    // the one before it.
    GameStatics::Get().userProfile.reset();
    analytics.Clear();
    AnalyticsExtensions::SendGameStartEvent(4);
    EXPECT_EQ(analytics.Calls().back().profile.GetNumber("days_in_game"), c.days) << c.stored;
    EXPECT_EQ(prefs->GetString(Constants::RegistrationDayKey, ""), c.stored);  // written once only
  }
}

// A stored day that cannot be parsed must not stop the report: the start is still sent, with zero
// days.
TEST_F(AnalyticsExtensionsTest, AnUnreadableRegistrationDayCountsFromTodayWithOneWarning) {
  prefs->SetString(Constants::RegistrationDayKey, "3l.1");
  LogCapture log;
  AnalyticsExtensions::SendGameStartEvent(2);
  EXPECT_EQ(analytics.Calls().back().profile.GetNumber("days_in_game"), 0.0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("_registrationDay"));
}

TEST_F(AnalyticsExtensionsTest, ProfileKeepsEveryUpdateOfTheRunAndTheFirstRegistrationDay) {
  AnalyticsExtensions::SendGameStartEvent(3);
  AnalyticsExtensions::UpdateUserSoft(120);
  clock.SetNow(DateTime(2026, 12, 24));
  AnalyticsExtensions::SendGameStartEvent(3);  // reg_day is set only if undefined
  // The second start is one day later, so days_in_game becomes 1. The coin value set between the
  // two starts is still there, and comes last because it was added to the profile last.
  EXPECT_EQ(Events().back(), "profile session_count=3 reg_day=\"23.12.26\" days_in_game=1 current_soft=120");
}

TEST_F(AnalyticsExtensionsTest, SoftSpentCountsPurchasesInTheStore) {
  prefs->SetInt(Constants::SoftSpentsKey, 5);
  AnalyticsExtensions::SendSoftSpentEvent("Health", 20);
  AnalyticsExtensions::SendSoftSpentEvent("Speed", 35);
  // The store counts purchases and not coins: 5 grows to 6 and then 7, whatever the amounts of 20
  // and 35. Each event carries the count after its own purchase.
  EXPECT_EQ(prefs->GetInt(Constants::SoftSpentsKey, 0), 7);
  EXPECT_EQ(
      Events(),
      (Lines{"progression start soft_spent type=\"Upgrade\" name=\"Health\" amount=20 count=6 merge=false",
             "event soft_spent type=\"Upgrade\" name=\"Health\" amount=20 count=6",
             "progression start soft_spent type=\"Upgrade\" name=\"Speed\" amount=35 count=7 merge=false",
             "event soft_spent type=\"Upgrade\" name=\"Speed\" amount=35 count=7"}));
}

TEST_F(AnalyticsExtensionsTest, LevelStartAndPlayTimeReports) {
  AnalyticsExtensions::SendLevelStartEvent(2);
  AnalyticsExtensions::LogTime(15);
  EXPECT_EQ(Events(), (Lines{"progression start level_start level=2 merge=false", "event level_start level=2",
                             "event play_time elapsed_minutes=15"}));
}

}  // namespace
}  // namespace skyrend
