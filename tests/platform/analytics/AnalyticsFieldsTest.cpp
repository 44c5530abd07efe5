/*
 * Checks how two ordered name-value containers treat a name that is set again. AnalyticsFields
 * overwrites the value and keeps the name's first position, while UserProfile overwrites numbers
 * but keeps the first value when a string is set only if undefined. The order matters because the
 * outbox and the transcript print entries in it.
 */
#include "platform/analytics/AnalyticsFields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/analytics/UserProfile.h"

namespace skyrend {
namespace {

std::vector<std::string> Names(const AnalyticsFields& fields) {
  std::vector<std::string> names;
  for (const auto& field : fields) names.push_back(field.name);
  return names;
}

TEST(AnalyticsFieldsTest, KeepInsertionOrderAndReplaceInPlace) {
  AnalyticsFields fields{{"type", "Upgrade"}, {"name", "Health"}, {"amount", 20}};
  // A new name goes to the end; the later sets of type and amount change values without moving
  // their names, even when the value is given as a std::string.
  fields.Set("count", 3);
  EXPECT_EQ(Names(fields), (std::vector<std::string>{"type", "name", "amount", "count"}));
  fields.Set("type", std::string("Refund"));
  fields.Set("amount", 25);
  EXPECT_EQ(Names(fields), (std::vector<std::string>{"type", "name", "amount", "count"}));
  EXPECT_EQ(*fields.Find("type"), AnalyticsFields::Value(std::string("Refund")));
  EXPECT_EQ(*fields.Find("amount"), AnalyticsFields::Value(25));
  EXPECT_EQ(fields.Find("missing"), nullptr);

  // The initializer list follows the same rule as Set: the second "a" overwrites 1 with 3 in the
  // first slot and adds no third entry.
  AnalyticsFields repeated{{"a", 1}, {"b", 2}, {"a", 3}};
  EXPECT_EQ(repeated, (AnalyticsFields{{"a", 3}, {"b", 2}}));
}

TEST(UserProfileTest, NumbersReplaceAndStringsKeepTheirFirstValue) {
  UserProfile profile;
  profile.SetCustomNumber("session_count", 1);
  profile.SetCustomStringIfUndefined("reg_day", "01.12.26");
  profile.SetCustomNumber("days_in_game", 0);
  // The second number lands in the slot made by the first, so session_count stays ahead of
  // reg_day.
  profile.SetCustomNumber("session_count", 2);
  profile.SetCustomStringIfUndefined("reg_day", "23.12.26");
  // The check for an existing value goes by name and not by kind: session_count already holds the
  // number 2, so the string is dropped.
  profile.SetCustomStringIfUndefined("session_count", "not over a number either");

  EXPECT_EQ(profile.Attributes(),
            (std::vector<UserProfile::Attribute>{
                {"session_count", 2.0}, {"reg_day", "01.12.26"}, {"days_in_game", 0.0}}));
  EXPECT_EQ(profile.GetNumber("session_count"), 2.0);
  EXPECT_EQ(profile.GetString("reg_day"), "01.12.26");
  // A getter for the wrong kind gives nullopt, the same answer as for a name that was never set,
  // and does not convert.
  EXPECT_EQ(profile.GetNumber("reg_day"), std::nullopt) << "the other kind";
  EXPECT_EQ(profile.GetString("current_soft"), std::nullopt);
}

}  // namespace
}  // namespace skyrend
