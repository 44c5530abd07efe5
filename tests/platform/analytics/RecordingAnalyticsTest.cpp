/*
 * Drives one recorder through both of its analytics interfaces and checks that the calls end up in
 * a single list in call order. The list can be read in two ways: Transcript gives a line of text
 * per call, and Calls gives the typed arguments. A profile is changed between two reports to show
 * that the recorder keeps a copy.
 */
#include "platform/analytics/RecordingAnalytics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skyrend {
namespace {

TEST(RecordingAnalyticsTest, RecordsEveryCallWithItsArgumentsInOrder) {
  RecordingAnalytics analytics;
  // Both references name the same object, so calls made through either interface are interleaved
  // in one record.
  IProgressionAnalytics& progression = analytics;
  IEventAnalytics& events = analytics;
  UserProfile profile;
  profile.SetCustomNumber("session_count", 4);

  progression.Initialize();
  progression.NewProgressionEvent(ProgressionStatus::Start, "game_start", {{"count", 4}}, false);
  events.ReportEvent("game_start", {{"count", 4}});
  events.ReportUserProfile(profile);
  profile.SetCustomStringIfUndefined("reg_day", "23.12.26");  // after the report: not in the recorded copy
  events.ReportUserProfile(profile);
  events.ReportEvent("soft_spent", {{"type", "Upgrade"}, {"name", "Speed"}, {"amount", 15}, {"count", 1}});

  EXPECT_EQ(analytics.Transcript(), (std::vector<std::string>{
                                        "initialize",
                                        "progression start game_start count=4 merge=false",
                                        "event game_start count=4",
                                        "profile session_count=4",
                                        "profile session_count=4 reg_day=\"23.12.26\"",
                                        "event soft_spent type=\"Upgrade\" name=\"Speed\" amount=15 count=1",
                                    }));
  // Indexes follow the call order: 0 is Initialize, 1 the progression event, 2 the first event and
  // 3 the first profile.
  const auto& calls = analytics.Calls();
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[1].kind, RecordingAnalytics::CallKind::ProgressionEvent);
  EXPECT_EQ(calls[1].status, ProgressionStatus::Start);
  EXPECT_EQ(calls[1].fields, (AnalyticsFields{{"count", 4}}));
  EXPECT_FALSE(calls[1].mergeFields);
  EXPECT_EQ(calls[3].kind, RecordingAnalytics::CallKind::UserProfile);
  // The profile gained reg_day after this call was recorded, so a stored reference would show it
  // here.
  EXPECT_EQ(calls[3].profile.GetString("reg_day"), std::nullopt);

  analytics.Clear();
  EXPECT_TRUE(analytics.Calls().empty());
}

}  // namespace
}  // namespace skyrend
