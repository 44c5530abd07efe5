#pragma once
// A signed length of time counted in ticks of 100 ns, with the standard text form
// "[-][d.]hh:mm:ss[.fffffff]". Arithmetic that would leave the int64 tick range throws std::overflow_error.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace skyrend {

class TimeSpan {
 public:
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}
  // Components may be negative or exceed their usual range; they are simply added up.
  TimeSpan(int hours, int minutes, int seconds);
  TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

  static constexpr TimeSpan Zero() { return TimeSpan(0); }
  static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
  static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

  // Rounded to the nearest tick. NaN or a value beyond the range throws ArgumentOutOfRangeError("value").
  static TimeSpan FromDays(double value);
  static TimeSpan FromHours(double value);
  static TimeSpan FromMinutes(double value);
  static TimeSpan FromSeconds(double value);
  static TimeSpan FromMilliseconds(double value);
  static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }

  constexpr int64_t Ticks() const { return _ticks; }
  // Components carry the span's sign: -1.02:03:04 has Days -1, Hours -2, Minutes -3, Seconds -4.
  constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
  constexpr int Hours() const { return static_cast<int>((_ticks / TicksPerHour) % 24); }
  constexpr int Minutes() const { return static_cast<int>((_ticks / TicksPerMinute) % 60); }
  constexpr int Seconds() const { return static_cast<int>((_ticks / TicksPerSecond) % 60); }
  constexpr int Milliseconds() const { return static_cast<int>((_ticks / TicksPerMillisecond) % 1000); }

  double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
  double TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
  double TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
  double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
  double TotalMilliseconds() const { return static_cast<double>(_ticks) / TicksPerMillisecond; }

  // The absolute value; throws std::overflow_error for MinValue.
  TimeSpan Duration() const;

  TimeSpan operator-() const;
  TimeSpan operator+(TimeSpan other) const;
  TimeSpan operator-(TimeSpan other) const;
  TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
  constexpr auto operator<=>(const TimeSpan&) const = default;

  // "[-][d.]hh:mm:ss[.fffffff]": days only when non-zero, the seven-digit fraction only when non-zero.
  std::string ToString() const;

  // Accepts "[-]d" and "[-][d.]h:m[:s[.f]]" with one or two digits for h, m and s (hours 0-23, minutes and
  // seconds 0-59), up to eight digits of days and one to seven digits of fraction. Anything else, including
  // surrounding blanks, trailing characters or a value beyond the range, gives nullopt.
  static std::optional<TimeSpan> TryParse(std::string_view text);

 private:
  static TimeSpan FromUnits(double value, double ticksPerUnit);

  int64_t _ticks = 0;
};

}  // namespace skyrend
