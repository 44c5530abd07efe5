/*
 * Pins down a signed duration counted in 64-bit ticks of a ten-millionth of a second, from
 * building it through arithmetic to text and back. The same tick count sits behind each check:
 * components, totals and strings are all views of it. Construction and arithmetic report a value
 * that does not fit by throwing, while parsing reports bad text by returning an empty optional.
 * The last test closes the loop by formatting tick counts and parsing them again without loss.
 */
#include "platform/time/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Errors.h"

namespace skyrend {
namespace {

constexpr int64_t Day = TimeSpan::TicksPerDay;
constexpr int64_t Hour = TimeSpan::TicksPerHour;
constexpr int64_t Minute = TimeSpan::TicksPerMinute;
constexpr int64_t Second = TimeSpan::TicksPerSecond;

TEST(TimeSpanTest, ComponentsAndTotalsCarryTheSign) {
  TimeSpan span(1, 2, 3, 4, 567);
  EXPECT_EQ(span.Ticks(), Day + 2 * Hour + 3 * Minute + 4 * Second + 567 * TimeSpan::TicksPerMillisecond);
  EXPECT_EQ(span.Days(), 1);
  EXPECT_EQ(span.Hours(), 2);
  EXPECT_EQ(span.Minutes(), 3);
  EXPECT_EQ(span.Seconds(), 4);
  EXPECT_EQ(span.Milliseconds(), 567);
  // Negation flips each component instead of borrowing from the next one up: minus 1.02:03:04.567
  // reads as -1 day and -2 hours, not as -2 days plus 21 hours.
  TimeSpan negative = -span;
  EXPECT_EQ(negative.Days(), -1);
  EXPECT_EQ(negative.Hours(), -2);
  EXPECT_EQ(negative.Seconds(), -4);
  EXPECT_EQ(negative.Duration(), span);

  TimeSpan overflowingHours(25, 0, 0);  // components simply add up
  EXPECT_EQ(overflowingHours.Days(), 1);
  EXPECT_EQ(overflowingHours.Hours(), 1);
  EXPECT_DOUBLE_EQ(TimeSpan(0, 9, 59).TotalMinutes(), 9.0 + 59.0 / 60.0);
  // 90 minutes out of 1440 in a day is exactly 1/16.
  EXPECT_DOUBLE_EQ(TimeSpan(0, 90, 0).TotalDays(), 1.0 / 16.0);
  EXPECT_DOUBLE_EQ(TimeSpan(0, 1, 30).TotalSeconds(), 90.0);
}

TEST(TimeSpanTest, FromUnitsRoundToTheNearestTick) {
  EXPECT_EQ(TimeSpan::FromSeconds(0.1).Ticks(), Second / 10);  // 0.1 is not exact in binary
  // Negative input scales the same way: -1.5 s is -15,000,000 ticks.
  EXPECT_EQ(TimeSpan::FromSeconds(-1.5).Ticks(), -3 * Second / 2);
  EXPECT_EQ(TimeSpan::FromMilliseconds(1.5).Ticks(), 15'000);
  EXPECT_EQ(TimeSpan::FromMinutes(1.5).Ticks(), 90 * Second);
  EXPECT_EQ(TimeSpan::FromHours(2).Ticks(), 2 * Hour);
  EXPECT_EQ(TimeSpan::FromDays(1.25).Ticks(), Day + 6 * Hour);
}

TEST(TimeSpanTest, OutOfRangeValuesThrowInsteadOfWrapping) {
  // NaN compares false with both limits, so a check that only asks whether a value is too small or
  // too large would let it through.
  EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), ArgumentOutOfRangeError);
  // 1e10 days is about 8.6e21 ticks, far past the 64-bit limit of about 9.2e18.
  EXPECT_THROW(TimeSpan::FromDays(1e10), ArgumentOutOfRangeError);
  EXPECT_THROW(TimeSpan::FromSeconds(-std::numeric_limits<double>::infinity()), ArgumentOutOfRangeError);
  // The arguments are days, hours, minutes and seconds. INT32_MAX days already exceeds the
  // 10,675,199 days that fit, so the sum of the components has to be range checked as well as the
  // double input.
  EXPECT_THROW(TimeSpan(INT32_MAX, INT32_MAX, 0, 0), ArgumentOutOfRangeError);
  // Operators raise std::overflow_error, unlike the constructor and the From functions, so callers
  // have to catch a different type here.
  EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), std::overflow_error);
  EXPECT_THROW(TimeSpan::MinValue() - TimeSpan(1), std::overflow_error);
  // The negative range is one tick longer than the positive one, so the minimum has no positive
  // counterpart. Both negation and Duration run into this.
  EXPECT_THROW(-TimeSpan::MinValue(), std::overflow_error);
  EXPECT_THROW(TimeSpan::MinValue().Duration(), std::overflow_error);
}

TEST(TimeSpanTest, ArithmeticAndComparison) {
  TimeSpan a(0, 0, 30), b(0, 1, 0);
  EXPECT_EQ(a + a, b);
  EXPECT_EQ(a - b, -a);
  EXPECT_LT(a, b);
  EXPECT_GT(TimeSpan::Zero(), -a);
  TimeSpan total = TimeSpan::Zero();
  total += TimeSpan::FromSeconds(1);
  total += TimeSpan::FromSeconds(1);
  total -= TimeSpan::FromSeconds(0.5);
  EXPECT_EQ(total, TimeSpan::FromSeconds(1.5));
}

TEST(TimeSpanTest, ToStringUsesTheStandardForm) {
  struct Case {
    TimeSpan span;
    std::string text;
  };
  // The day part appears only when it is not zero, and the fraction only when there is one, then
  // always with seven digits: 1.5 s gives ".5000000". The minimum ends in 8 where the maximum ends
  // in 7, so its digits can't come from negating the tick count in 64 bits.
  const std::vector<Case> cases = {
      {TimeSpan::Zero(), "00:00:00"},
      {TimeSpan(0, 9, 59), "00:09:59"},
      {TimeSpan(1, 2, 3, 4), "1.02:03:04"},
      {-TimeSpan(1, 2, 3, 4), "-1.02:03:04"},
      {-TimeSpan(0, 0, 5), "-00:00:05"},
      {TimeSpan(123, 23, 59, 59), "123.23:59:59"},
      {TimeSpan::FromSeconds(1.5), "00:00:01.5000000"},
      {TimeSpan(1), "00:00:00.0000001"},
      {TimeSpan::MaxValue(), "10675199.02:48:05.4775807"},
      {TimeSpan::MinValue(), "-10675199.02:48:05.4775808"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.span.ToString(), c.text);
}

TEST(TimeSpanTest, TryParseAcceptsTheStandardAndShortForms) {
  struct Case {
    std::string text;
    int64_t ticks;
  };
  // A lone number means days, two fields mean hours and minutes, and a dot before a colon splits
  // off the days. Fraction digits count from the left, so ".5" is 5,000,000 ticks and not 5. The
  // last two rows are the exact ends of the range.
  const std::vector<Case> cases = {
      {"00:00:00", 0},
      {"00:09:59", 9 * Minute + 59 * Second},
      {"1.02:03:04", Day + 2 * Hour + 3 * Minute + 4 * Second},
      {"-1.02:03:04", -(Day + 2 * Hour + 3 * Minute + 4 * Second)},
      {"5", 5 * Day},
      {"-0", 0},
      {"10:30", 10 * Hour + 30 * Minute},
      {"1.02:03", Day + 2 * Hour + 3 * Minute},
      {"1:2:3", Hour + 2 * Minute + 3 * Second},
      {"23:59:59", 23 * Hour + 59 * Minute + 59 * Second},
      {"00:00:01.5", 3 * Second / 2},
      {"00:00:00.0000001", 1},
      {"10675199.02:48:05.4775807", INT64_MAX},
      {"-10675199.02:48:05.4775808", INT64_MIN},
  };
  for (const auto& c : cases) {
    auto parsed = TimeSpan::TryParse(c.text);
    // ASSERT leaves the test here, since the next line reads the optional and must not do so when
    // it is empty.
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(parsed->Ticks(), c.ticks) << c.text;
  }
}

TEST(TimeSpanTest, TryParseRejectsEverythingElse) {
  // Next to a colon, hours stop at 23, minutes and seconds at 59, and no field takes more than two
  // digits; "123:00:00" has to be written with days. The fraction takes seven digits at most.
  // Signs other than a leading minus, spaces and trailing characters all fail. The long numbers
  // lie just outside the range: 10675200 is the first whole day too many, and the two full forms
  // are one tick past either end.
  for (const char* text : {"",
                           "-",
                           "+1",
                           " 00:00:00",
                           "00:00:00 ",
                           "00:00:00x",
                           "1:",
                           "1.",
                           "00:00:00.",
                           ":00:00",
                           "24:00:00",
                           "00:60:00",
                           "00:00:60",
                           "1.24:00:00",
                           "123:00:00",
                           "000:00",
                           "00:000",
                           "00:00:00:00",
                           "00:00:00.12345678",
                           "1.2.3",
                           "00:-1:00",
                           "999999999",
                           "10675200",
                           "10675199.02:48:05.4775808",
                           "-10675199.02:48:05.4775809",
                           "99999999.00:00:00",
                           "1e3",
                           "0x10"}) {
    EXPECT_FALSE(TimeSpan::TryParse(text).has_value()) << '"' << text << '"';
  }
}

TEST(TimeSpanTest, TextRoundTripsExactly) {
  std::vector<int64_t> ticks = {
      0,        1,         -1,       Second, 59 * Second, Day, Day + 2 * Hour + 3 * Minute + 4 * Second,
      -Day - 1, INT64_MAX, INT64_MIN};
  // The start value must not be zero: the shift and xor steps below would then yield zero forever.
  // Being fixed, it gives the same values on each run.
  int64_t x = 0x2545F4914F6CDD1D;
  for (int i = 0; i < 200; ++i) {  // scattered values of every size
    x ^= x << 13;
    // The cast to unsigned makes the right shift fill with zeros; on a negative signed value it
    // would copy the sign bit in.
    x ^= static_cast<int64_t>(static_cast<uint64_t>(x) >> 7);
    x ^= x << 17;
    // The growing shift thins the value out, from all 64 bits at i = 0 to between -16 and 15 at i
    // = 59, so spans of many days and of a few ticks both occur, with either sign.
    ticks.push_back(x >> (i % 60));
  }
  for (int64_t t : ticks) {
    std::string text = TimeSpan(t).ToString();
    auto parsed = TimeSpan::TryParse(text);
    ASSERT_TRUE(parsed.has_value()) << text;
    EXPECT_EQ(parsed->Ticks(), t) << text;
  }
}

}  // namespace
}  // namespace skyrend
