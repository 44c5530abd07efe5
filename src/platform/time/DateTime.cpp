/*
 * Holds a date and time as one count of ticks since the start of 0001-01-01 and converts it to and
 * from calendar fields and text. Building a value checks the fields, turns the date into a day
 * number and adds the time of day; reading a field reverses that from the ticks. Format and
 * TryParseExact share one tokenizer, so both understand the same patterns. Values stay between
 * tick 0 and the end of year 9999, and arithmetic that would leave that range throws.
 */
#include "platform/time/DateTime.h"

#include <vector>

#include "platform/Errors.h"

namespace skyrend {

namespace {

constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
constexpr int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Counts years from March, so that a leap day falls at the very end; January and February belong
  // to the year before.
  y -= m <= 2;
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  // Day of the March-based year, from 0: March 1 gives 0 and February 29 gives 337 + 28 = 365.
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // There are 146097 days in 400 years, and 719468 moves day 0 to 1970-01-01. That date has era 4
  // and doe 135080, and 584388 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

struct Civil {
  int year;
  int month;
  int day;
};

// The inverse of DaysFromCivil, working in the same March-based years and 400-year eras.
Civil CivilFromDays(int64_t z) {
  z += 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  // The corrections take out leap days before dividing by 365. On an era's last day, doe 146096,
  // they give 145999 / 365 = 399, where a plain division would give 400, a year too many.
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t y = yoe + era * 400;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int64_t d = doy - (153 * mp + 2) / 5 + 1;
  int64_t m = mp < 10 ? mp + 3 : mp - 9;
  // January and February go back to the calendar year that follows their March-based one.
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// Comes to -719162, the distance from 1970 back to the day on which ticks start.
constexpr int64_t EpochDays = DaysFromCivil(1, 1, 1);

Civil CivilOf(int64_t ticks) {
  // Division drops the time of day. It rounds toward zero, so this relies on ticks not being
  // negative.
  return CivilFromDays(ticks / TimeSpan::TicksPerDay + EpochDays);
}

// Names the first field out of range and leaves `badField` alone on success. The month has to be
// checked before the day, because DaysInMonth throws on a bad month.
bool IsValid(int year, int month, int day, int hour, int minute, int second, const char** badField) {
  auto fail = [&](const char* field) {
    *badField = field;
    return false;
  };
  if (year < 1 || year > 9999) return fail("year");
  if (month < 1 || month > 12) return fail("month");
  if (day < 1 || day > DateTime::DaysInMonth(year, month)) return fail("day");
  if (hour < 0 || hour > 23) return fail("hour");
  if (minute < 0 || minute > 59) return fail("minute");
  if (second < 0 || second > 59) return fail("second");
  return true;
}

enum class Field { Literal, Year, Month, Day, Hour, Minute, Second };

struct Token {
  Field field = Field::Literal;
  int width = 0;  // digits: 1 (one or two), 2 or 4
  char literal = 0;
};

// Splits a custom format into fields and literal characters; false for an unsupported field run.
bool Tokenize(std::string_view format, std::vector<Token>& tokens) {
  for (size_t i = 0; i < format.size();) {
    char c = format[i];
    // A backslash makes the next character literal, even a field letter; one at the very end fails
    // the format.
    if (c == '\\') {
      if (i + 1 >= format.size()) return false;
      tokens.push_back({Field::Literal, 0, format[i + 1]});
      i += 2;
      continue;
    }
    // Text between single quotes is literal and the quotes themselves are dropped. A missing
    // closing quote fails the format.
    if (c == '\'') {
      size_t close = format.find('\'', i + 1);
      if (close == std::string_view::npos) return false;
      for (size_t k = i + 1; k < close; ++k) tokens.push_back({Field::Literal, 0, format[k]});
      i = close + 1;
      continue;
    }
    Field field = Field::Literal;
    switch (c) {
      case 'y':
        field = Field::Year;
        break;
      case 'M':
        field = Field::Month;
        break;
      case 'd':
        field = Field::Day;
        break;
      case 'H':
        field = Field::Hour;
        break;
      case 'm':
        field = Field::Minute;
        break;
      case 's':
        field = Field::Second;
        break;
      default:
        break;
    }
    if (field == Field::Literal) {
      // Characters that are not field letters, such as '-', ':' or 'T', stand for themselves
      // without quoting.
      tokens.push_back({Field::Literal, 0, c});
      ++i;
      continue;
    }
    size_t run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    // Years take two or four letters, other fields one or two, so "yyy" and "MMM" are refused.
    bool supported = field == Field::Year ? (run == 2 || run == 4) : run <= 2;
    if (!supported) return false;
    tokens.push_back({field, static_cast<int>(run), 0});
    i += run;
  }
  return true;
}

// Pads with zeros but never cuts: 7 at two digits gives "07", and 12 at one digit gives "12".
void AppendNumber(std::string& out, int value, int minDigits) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
  out += digits;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
  const char* badField = nullptr;
  if (!IsValid(year, month, day, hour, minute, second, &badField)) throw ArgumentOutOfRangeError(badField);
  int64_t days = DaysFromCivil(year, month, day) - EpochDays;
  _ticks = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond;
}

DateTime DateTime::FromTicks(int64_t ticks) {
  if (ticks < 0 || ticks > MaxTicks) throw ArgumentOutOfRangeError("ticks");
  return DateTime(TicksTag{}, ticks);
}

bool DateTime::IsLeapYear(int year) {
  // So 2000 is a leap year and 1900 is not.
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) throw ArgumentOutOfRangeError("month");
  return month == 2 && IsLeapYear(year) ? 29 : Days[month - 1];
}

int DateTime::Year() const {
  return CivilOf(_ticks).year;
}
int DateTime::Month() const {
  return CivilOf(_ticks).month;
}
int DateTime::Day() const {
  return CivilOf(_ticks).day;
}

DateTime DateTime::Date() const {
  // The remainder is the time of day, so taking it away leaves midnight of the same date.
  return DateTime(TicksTag{}, _ticks - _ticks % TimeSpan::TicksPerDay);
}

std::string DateTime::Format(std::string_view format) const {
  std::vector<Token> tokens;
  if (!Tokenize(format, tokens))
    throw ArgumentError("format", "unsupported date format '" + std::string(format) + "'");
  Civil civil = CivilOf(_ticks);
  std::string out;
  for (const Token& token : tokens) {
    switch (token.field) {
      case Field::Literal:
        out.push_back(token.literal);
        break;
      case Field::Year:
        // For 2007, "yy" prints "07" and "yyyy" prints "2007"; year 5 prints "0005" with four
        // letters.
        AppendNumber(out, token.width == 2 ? civil.year % 100 : civil.year, token.width);
        break;
      case Field::Month:
        AppendNumber(out, civil.month, token.width);
        break;
      case Field::Day:
        AppendNumber(out, civil.day, token.width);
        break;
      case Field::Hour:
        AppendNumber(out, Hour(), token.width);
        break;
      case Field::Minute:
        AppendNumber(out, Minute(), token.width);
        break;
      case Field::Second:
        AppendNumber(out, Second(), token.width);
        break;
    }
  }
  return out;
}

std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view format) {
  std::vector<Token> tokens;
  // An unsupported format gives no value here, whereas Format throws for it.
  if (!Tokenize(format, tokens)) return std::nullopt;

  // Field values by Field index; -1 while unset.
  int values[7] = {-1, -1, -1, -1, -1, -1, -1};
  size_t pos = 0;
  auto isDigit = [&](size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
  for (const Token& token : tokens) {
    if (token.field == Field::Literal) {
      if (pos >= text.size() || text[pos] != token.literal) return std::nullopt;
      ++pos;
      continue;
    }
    // A single-letter field takes two digits whenever it can, so "123" read with "dM" is day 12,
    // month 3. Wider fields need exactly their width.
    int maxDigits = token.width == 1 ? 2 : token.width;
    int minDigits = token.width == 1 ? 1 : token.width;
    int value = 0;
    int count = 0;
    while (count < maxDigits && isDigit(pos)) {
      value = value * 10 + (text[pos] - '0');
      ++pos;
      ++count;
    }
    if (count < minDigits) return std::nullopt;
    // Two-digit years run from 1950 to 2049: 49 becomes 2049 and 50 becomes 1950. Doing this
    // before the check below lets "yy" and "yyyy" in one format agree.
    if (token.field == Field::Year && token.width == 2) value += value < 50 ? 2000 : 1900;
    int& slot = values[static_cast<int>(token.field)];
    if (slot != -1 && slot != value) return std::nullopt;  // one field named twice with two values
    slot = value;
  }
  // Text left over after the last token fails the parse, trailing spaces included.
  if (pos != text.size()) return std::nullopt;

  auto valueOr = [&](Field field, int fallback) {
    int value = values[static_cast<int>(field)];
    return value == -1 ? fallback : value;
  };
  // Fields the format does not name fall back to the start of 0001-01-01, so "HH:mm" yields a time
  // on that day.
  int year = valueOr(Field::Year, 1), month = valueOr(Field::Month, 1), day = valueOr(Field::Day, 1);
  int hour = valueOr(Field::Hour, 0), minute = valueOr(Field::Minute, 0), second = valueOr(Field::Second, 0);
  const char* badField = nullptr;
  // Checked here because the constructor would throw; February 30 gives no value instead.
  if (!IsValid(year, month, day, hour, minute, second, &badField)) return std::nullopt;
  return DateTime(year, month, day, hour, minute, second);
}

DateTime DateTime::operator+(TimeSpan span) const {
  int64_t ticks = 0;
  // The builtin catches 64-bit overflow, which would be undefined in a plain signed addition,
  // before the result is held against the valid range.
  if (__builtin_add_overflow(_ticks, span.Ticks(), &ticks) || ticks < 0 || ticks > MaxTicks) {
    throw ArgumentOutOfRangeError("value");
  }
  return DateTime(TicksTag{}, ticks);
}

DateTime DateTime::operator-(TimeSpan span) const {
  int64_t ticks = 0;
  // Subtracts directly rather than adding the negated span, since the smallest 64-bit value has no
  // positive counterpart.
  if (__builtin_sub_overflow(_ticks, span.Ticks(), &ticks) || ticks < 0 || ticks > MaxTicks) {
    throw ArgumentOutOfRangeError("value");
  }
  return DateTime(TicksTag{}, ticks);
}

}  // namespace skyrend
