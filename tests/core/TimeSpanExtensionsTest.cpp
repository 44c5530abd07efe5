/*
 * Checks the short text for a time span, which keeps a trailing space after each part and is empty
 * when there is nothing to show.
 */
#include "core/TimeSpanExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skyrend::extensions {
namespace {

TEST(TimeSpanExtensionsTest, CustomStringShowsTheNonZeroComponents) {
  struct Case {
    TimeSpan span;
    std::string text;
  };
  // Fractions are cut and not rounded: 59.9 s shows as 59s and 0.5 s as nothing. A negative span
  // also gives an empty text.
  const std::vector<Case> cases = {
      {TimeSpan(1, 0, 5), "1h 5s "},
      {TimeSpan(1, 2, 3), "1h 2m 3s "},
      {TimeSpan::FromSeconds(59.9), "59s "},
      {TimeSpan(2, 0, 0), "2h "},
      {TimeSpan(25, 0, 0), "1h "},  // days are not shown
      {TimeSpan(1, 0, 30, 0), "30m "},
      {TimeSpan::FromSeconds(0.5), ""},
      {TimeSpan::Zero(), ""},
      {-TimeSpan(1, 0, 5), ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TimeSpanExtensions::ToCustomString(c.span), c.text) << c.span.ToString();
}

}  // namespace
}  // namespace skyrend::extensions
