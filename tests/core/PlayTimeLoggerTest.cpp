/*
 * Steps a world frame by frame and checks how played time is added up, saved as text and reported
 * in minutes. ReportsAfter stores a starting total, adds the logger and returns the minutes it
 * reported; tests then often step further frames on the same world. One-second frames each add one
 * second, which lets totals be worked out by hand.
 */
#include "CoreFixture.h"
#include "core/PlayTimeLogger.h"
#include "platform/Log.h"

namespace skyrend {
namespace {

class PlayTimeLoggerTest : public testing::CoreFixture {
 protected:
  // Minutes reported while stepping `seconds` one-second frames from a stored total.
  std::vector<int> ReportsAfter(const std::string& stored, int seconds) {
    // The total is stored before the logger exists, so the logger finds it when it loads.
    prefs->SetString(PlayTimeLogger::AllPlayTimeKey, stored);
    world->CreateObject("logger").AddComponent<PlayTimeLogger>();
    analytics.Clear();
    for (int i = 0; i < seconds; ++i) world->Frame(1.0f);
    std::vector<int> minutes;
    for (auto& c : analytics.Calls())
      for (auto& f : c.fields) minutes.push_back(std::get<std::int32_t>(f.value));
    return minutes;
  }
};

TEST_F(PlayTimeLoggerTest, ReportsEveryMinuteBelowTenThenEveryFive) {
  // From 08:59, frame 1 reaches 9:00 and frame 61 reaches 10:00, which gives the two reports;
  // frame 62 leaves the total at 10:01.
  EXPECT_EQ(ReportsAfter("00:08:59", 62), (std::vector<int>{9, 10}));
  EXPECT_EQ(prefs->GetString(PlayTimeLogger::AllPlayTimeKey, ""), "00:10:01");
}

TEST_F(PlayTimeLoggerTest, AfterTenMinutesTheNextReportIsAtFifteen) {
  EXPECT_EQ(ReportsAfter("00:09:59", 1), (std::vector<int>{10}));
  analytics.Clear();
  // 299 seconds after 10:00 the total is 14:59, and the next frame completes minute 15.
  for (int i = 0; i < 299; ++i) world->Frame(1.0f);
  EXPECT_TRUE(analytics.Calls().empty());  // not at 11
  world->Frame(1.0f);
  EXPECT_EQ(analytics.Transcript(), (std::vector<std::string>{"event play_time elapsed_minutes=15"}));
}

TEST_F(PlayTimeLoggerTest, FromTwelveMinutesThirtyFourTheNextReportIsAtFifteen) {
  // 12:34 plus 145 seconds is 14:59, so nothing is due until the one further frame.
  EXPECT_TRUE(ReportsAfter("00:12:34", 145).empty());
  world->Frame(1.0f);
  EXPECT_EQ(analytics.Transcript().size(), 1u);
}

TEST_F(PlayTimeLoggerTest, ALongFrameAddsOneSecondAndDaysAreWrittenInTheStandardText) {
  ReportsAfter("23:59:59", 0);
  world->Frame(3.0f);
  EXPECT_EQ(prefs->GetString(PlayTimeLogger::AllPlayTimeKey, ""), "1.00:00:00");
}

TEST_F(PlayTimeLoggerTest, PausedGameTimeAddsNothing) {
  ReportsAfter("00:00:00", 0);
  // With a time scale of 0, two real seconds of frames pass without any game time.
  world->Time().timeScale = 0;
  for (int i = 0; i < 120; ++i) world->Frame(1.0f / 60.0f);
  EXPECT_EQ(prefs->GetString(PlayTimeLogger::AllPlayTimeKey, ""), "00:00:00");
}

TEST_F(PlayTimeLoggerTest, UnreadableSavedTotalStartsFromZeroWithOneWarning) {
  LogCapture log;
  ReportsAfter("00:1x:07", 2);
  EXPECT_EQ(prefs->GetString(PlayTimeLogger::AllPlayTimeKey, ""), "00:00:02");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("AllPlayTime"));
}

}  // namespace
}  // namespace skyrend
