/*
 * Checks that a manual clock returns what it was set or advanced to, and that the system clock
 * follows local time.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "platform/time/ManualClock.h"
#include "platform/time/SystemClock.h"

namespace skyrend {
namespace {

TEST(ClockTest, ManualClockReadsWhatItWasSetTo) {
  ManualClock clock(DateTime(2024, 3, 1, 12, 0, 0));
  const IClock& source = clock;
  EXPECT_EQ(source.Now(), DateTime(2024, 3, 1, 12, 0, 0));
  clock.Advance(TimeSpan::FromDays(30));
  EXPECT_EQ(source.Now(), DateTime(2024, 3, 31, 12, 0, 0));
  clock.SetNow(DateTime(2020, 1, 1));  // clocks may go back
  EXPECT_EQ(source.Now(), DateTime(2020, 1, 1));
}

TEST(ClockTest, SystemClockReadsLocalTime) {
  SystemClock clock;
  std::time_t raw = std::time(nullptr);
  std::tm local{};
  ASSERT_NE(localtime_r(&raw, &local), nullptr);
  // The C library counts years from 1900 and months from 0, and may report second 60, which is
  // brought down to 59.
  DateTime expected(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                    local.tm_sec > 59 ? 59 : local.tm_sec);
  TimeSpan difference = clock.Now() - expected;
  // The clock is read after the expected time, so the difference cannot be negative; five seconds
  // allow for a slow run.
  EXPECT_GE(difference, TimeSpan::Zero());
  EXPECT_LE(difference, TimeSpan(0, 0, 5));
}

}  // namespace
}  // namespace skyrend
