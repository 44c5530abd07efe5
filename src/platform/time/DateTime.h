#pragma once
// A local calendar date and time (proleptic Gregorian, years 1 to 9999), counted in ticks of 100 ns from
// 0001-01-01 00:00:00 so that differences are exact time spans. It carries no time zone: "local" is whatever
// the clock that made it says.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/time/TimeSpan.h"

namespace skyrend {

class DateTime {
 public:
  // 0001-01-01 00:00:00.
  constexpr DateTime() = default;
  // Throws ArgumentOutOfRangeError naming the first bad field ("year", "month", "day", "hour", "minute",
  // "second"), e.g. for 2024-02-30.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  // Throws ArgumentOutOfRangeError("ticks") outside 0001-01-01 .. 9999-12-31 23:59:59.9999999.
  static DateTime FromTicks(int64_t ticks);

  static bool IsLeapYear(int year);
  // Throws ArgumentOutOfRangeError("month") for a month outside 1-12.
  static int DaysInMonth(int year, int month);

  int64_t Ticks() const { return _ticks; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(_ticks / TimeSpan::TicksPerHour % 24); }
  int Minute() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMinute % 60); }
  int Second() const { return static_cast<int>(_ticks / TimeSpan::TicksPerSecond % 60); }

  // The same day at midnight.
  DateTime Date() const;
  TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }

  // Custom format with the tokens yyyy, yy, MM, M, dd, d, HH, H, mm, m, ss, s (two-letter tokens are zero
  // padded); 'quoted text' and \c are literal, as is every other character. Any other run of the letters
  // y, M, d, H, m, s (such as "yyy" or "MMM") throws ArgumentError("format").
  std::string Format(std::string_view format) const;

  // Strict inverse of Format: two-letter tokens need exactly two digits, yyyy exactly four, one-letter
  // tokens one or two; yy maps 00-49 to 2000-2049 and 50-99 to 1950-1999; literals must match; the whole text
  // must be used. Invalid dates and times (31.02.24, 24:00) and unsupported formats give nullopt. Fields the
  // format does not name are 1 (year, month, day) or 0 (time).
  static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view format);

  // Throws ArgumentOutOfRangeError("value") when the result leaves the representable range.
  DateTime operator+(TimeSpan span) const;
  DateTime operator-(TimeSpan span) const;
  TimeSpan operator-(DateTime other) const { return TimeSpan(_ticks - other._ticks); }
  constexpr auto operator<=>(const DateTime&) const = default;

 private:
  struct TicksTag {};
  constexpr DateTime(TicksTag, int64_t ticks) : _ticks(ticks) {}

  int64_t _ticks = 0;
};

}  // namespace skyrend
