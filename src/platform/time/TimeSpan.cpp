/*
 * Builds spans from components or fractional units, does checked arithmetic on them, and converts
 * them to and from text. Constructors, factories, operators and the parser all reduce their input
 * to one signed 64-bit tick count, and each checks the range before that count is stored. Printing
 * and parsing handle the sign apart from an unsigned magnitude, because the most negative count
 * has no positive counterpart in int64. Parsing moves one cursor from left to right, so the order
 * of reads is the grammar.
 */
#include "platform/time/TimeSpan.h"

#include <cmath>
#include <stdexcept>

#include "platform/Errors.h"

namespace skyrend {

namespace {

// 10,675,199 whole days; the time of day added to them can still pass the limit, so TryParse
// checks the total as well.
constexpr uint64_t MaxDays = static_cast<uint64_t>(INT64_MAX / TimeSpan::TicksPerDay);
// Largest magnitude of a negative span: |INT64_MIN|.
constexpr uint64_t MaxNegativeMagnitude = static_cast<uint64_t>(INT64_MAX) + 1u;

// Checks both the product and the running total, because an int count can overflow on its own:
// 20,000,000 days is about 1.7e19 ticks, beyond the int64 limit of about 9.2e18.
int64_t SumOfTicks(std::initializer_list<std::pair<int64_t, int64_t>> parts) {
  int64_t total = 0;
  for (auto [count, unit] : parts) {
    int64_t ticks = 0;
    if (__builtin_mul_overflow(count, unit, &ticks) || __builtin_add_overflow(total, ticks, &total)) {
      throw ArgumentOutOfRangeError("value", "time span too long");
    }
  }
  return total;
}

// Needs a value below 100, as a larger one would push a character past '9'; the callers pass
// remainders of 24 or 60.
void AppendTwoDigits(std::string& out, uint64_t value) {
  out.push_back(static_cast<char>('0' + value / 10));
  out.push_back(static_cast<char>('0' + value % 10));
}

// A small cursor over the text to parse; every read either consumes what it asks for or reports failure.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : _text(text) {}

  bool AtEnd() const { return _pos == _text.size(); }
  bool Take(char c) {
    if (AtEnd() || _text[_pos] != c) return false;
    ++_pos;
    return true;
  }
  // Reads a run of decimal digits; returns how many (0 when there are none). Stops counting value growth
  // after maxDigits so that a long run cannot overflow: the caller rejects such runs by their length.
  int Digits(uint64_t& value, int maxDigits) {
    int count = 0;
    value = 0;
    while (!AtEnd() && _text[_pos] >= '0' && _text[_pos] <= '9') {
      if (count < maxDigits) value = value * 10 + static_cast<uint64_t>(_text[_pos] - '0');
      ++count;
      ++_pos;
    }
    return count;
  }

 private:
  std::string_view _text;
  size_t _pos = 0;
};

// The length is tested as well as the value, so "007" fails although it reads as 0.
bool ReadComponent(Cursor& cursor, uint64_t maxValue, uint64_t& value) {
  int count = cursor.Digits(value, 2);
  return count >= 1 && count <= 2 && value <= maxValue;
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : _ticks(SumOfTicks({{hours, TicksPerHour}, {minutes, TicksPerMinute}, {seconds, TicksPerSecond}})) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : _ticks(SumOfTicks({{days, TicksPerDay},
                         {hours, TicksPerHour},
                         {minutes, TicksPerMinute},
                         {seconds, TicksPerSecond},
                         {milliseconds, TicksPerMillisecond}})) {}

// Rounds before the range test, so the value tested is the one converted: 1.5 ms times 10,000
// gives 15,000 ticks.
TimeSpan TimeSpan::FromUnits(double value, double ticksPerUnit) {
  if (std::isnan(value)) throw ArgumentOutOfRangeError("value", "not a number");
  double ticks = std::round(value * ticksPerUnit);
  // 2^63 is exactly representable; anything at or beyond it does not fit.
  constexpr double Limit = 9223372036854775808.0;
  // The lower bound is inclusive because -2^63 fits in int64 while 2^63 does not. Infinities fail
  // here too, which matters because casting an out-of-range double is undefined.
  if (!(ticks < Limit && ticks >= -Limit)) throw ArgumentOutOfRangeError("value", "time span too long");
  return TimeSpan(static_cast<int64_t>(ticks));
}

TimeSpan TimeSpan::FromDays(double value) {
  return FromUnits(value, static_cast<double>(TicksPerDay));
}
TimeSpan TimeSpan::FromHours(double value) {
  return FromUnits(value, static_cast<double>(TicksPerHour));
}
TimeSpan TimeSpan::FromMinutes(double value) {
  return FromUnits(value, static_cast<double>(TicksPerMinute));
}
TimeSpan TimeSpan::FromSeconds(double value) {
  return FromUnits(value, static_cast<double>(TicksPerSecond));
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
  return FromUnits(value, static_cast<double>(TicksPerMillisecond));
}

TimeSpan TimeSpan::Duration() const {
  return _ticks < 0 ? -*this : *this;
}

TimeSpan TimeSpan::operator-() const {
  // The magnitude of INT64_MIN is one more than INT64_MAX, so negating it would be undefined.
  // Duration relies on this throw.
  if (_ticks == INT64_MIN) throw std::overflow_error("time span negation overflows");
  return TimeSpan(-_ticks);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
  int64_t sum = 0;
  if (__builtin_add_overflow(_ticks, other._ticks, &sum))
    throw std::overflow_error("time span sum overflows");
  return TimeSpan(sum);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
  int64_t difference = 0;
  // Subtracts directly instead of adding the negation, so MinValue works on the right-hand side:
  // -1 tick minus MinValue is exactly MaxValue.
  if (__builtin_sub_overflow(_ticks, other._ticks, &difference)) {
    throw std::overflow_error("time span difference overflows");
  }
  return TimeSpan(difference);
}

std::string TimeSpan::ToString() const {
  // Work on the magnitude as unsigned so that MinValue prints too.
  uint64_t magnitude = _ticks < 0 ? 0u - static_cast<uint64_t>(_ticks) : static_cast<uint64_t>(_ticks);
  // Each unit is divided out of the full magnitude, then reduced by the next larger one.
  // 900,615,000,000 ticks give 1 day, 1 hour, 1 minute, 1 second and 5,000,000 ticks, printed as
  // "1.01:01:01.5000000".
  uint64_t days = magnitude / TicksPerDay;
  uint64_t hours = magnitude / TicksPerHour % 24;
  uint64_t minutes = magnitude / TicksPerMinute % 60;
  uint64_t seconds = magnitude / TicksPerSecond % 60;
  uint64_t fraction = magnitude % TicksPerSecond;

  std::string out;
  if (_ticks < 0) out.push_back('-');
  if (days != 0) {
    out += std::to_string(days);
    out.push_back('.');
  }
  AppendTwoDigits(out, hours);
  out.push_back(':');
  AppendTwoDigits(out, minutes);
  out.push_back(':');
  AppendTwoDigits(out, seconds);
  if (fraction != 0) {
    std::string digits = std::to_string(fraction);
    out.push_back('.');
    // Restores the leading zeros that to_string drops: 5,000 ticks must print as .0005000, since
    // .5000 would parse as half a second.
    out.append(7 - digits.size(), '0');
    out += digits;
  }
  return out;
}

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
  Cursor cursor(text);
  bool negative = cursor.Take('-');

  uint64_t first = 0;
  // This number may be days or hours, which only the next character decides, so the wider limit
  // for days applies for now.
  int firstDigits = cursor.Digits(first, 8);
  if (firstDigits == 0 || firstDigits > 8) return std::nullopt;

  uint64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
  if (cursor.AtEnd()) {
    days = first;  // a lone number counts whole days
  } else {
    if (cursor.Take('.')) {
      days = first;
      if (!ReadComponent(cursor, 23, hours)) return std::nullopt;
    } else {
      // With no '.', the number was hours and must meet the hour limits: "24" is 24 days, but
      // "24:00" is rejected.
      if (firstDigits > 2 || first > 23) return std::nullopt;
      hours = first;
    }
    if (!cursor.Take(':') || !ReadComponent(cursor, 59, minutes)) return std::nullopt;
    if (cursor.Take(':')) {
      if (!ReadComponent(cursor, 59, seconds)) return std::nullopt;
      if (cursor.Take('.')) {
        int fractionDigits = cursor.Digits(fraction, 7);
        if (fractionDigits < 1 || fractionDigits > 7) return std::nullopt;
        // Scales the fraction to ticks by its position: "5" becomes 5,000,000, half a second.
        for (int i = fractionDigits; i < 7; ++i) fraction *= 10;
      }
    }
    if (!cursor.AtEnd()) return std::nullopt;
  }
  // Must come before the multiplication: eight digits allow 99,999,999 days, whose tick count
  // would wrap around 2^64 and could pass the check below.
  if (days > MaxDays) return std::nullopt;

  // With days capped the sum stays far below 2^64.
  uint64_t magnitude = days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                       seconds * TicksPerSecond + fraction;
  if (magnitude > (negative ? MaxNegativeMagnitude : static_cast<uint64_t>(INT64_MAX))) return std::nullopt;
  // Negates while still unsigned, so a magnitude of 2^63 becomes INT64_MIN without signed
  // overflow.
  return TimeSpan(negative ? static_cast<int64_t>(0u - magnitude) : static_cast<int64_t>(magnitude));
}

}  // namespace skyrend
