/*
 * Pins down the calendar arithmetic, field checks, formatting and exact parsing of DateTime. Most
 * tests run a table of cases through one operation, with limits such as leap days, year ends and
 * the first and last years among them. Wrong arguments throw, while text that cannot be parsed
 * gives an empty result.
 */
#include "platform/time/DateTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Errors.h"

namespace skyrend {
namespace {

// Cuts the time of day off both ends first, so only calendar days count. The result is negative
// when the second date is the earlier one.
int DaysBetween(const DateTime& from, const DateTime& to) {
  return (to.Date() - from.Date()).Days();
}

TEST(DateTimeTest, DayCountsAcrossMonthsYearsAndLeapDays) {
  struct Case {
    DateTime from, to;
    int days;
  };
  // The last case spans the whole range: 9999 years hold 3652059 days, and the distance from the
  // first to the last is one less.
  const std::vector<Case> cases = {
      {{2024, 3, 1}, {2024, 3, 31}, 30}, {{2024, 6, 15}, {2024, 6, 10}, -5},  // the device clock set back
      {{2023, 12, 31}, {2024, 1, 1}, 1}, {{2024, 2, 28}, {2024, 3, 1}, 2},    // leap year
      {{2023, 2, 28}, {2023, 3, 1}, 1},  {{1900, 2, 28}, {1900, 3, 1}, 1},    // century, not leap
      {{2000, 2, 28}, {2000, 3, 1}, 2},                                       // every 400 years, leap
      {{2024, 1, 1}, {2025, 1, 1}, 366}, {{1, 1, 1}, {9999, 12, 31}, 3652058},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DaysBetween(c.from, c.to), c.days)
        << c.from.Format("yyyy-MM-dd") << " to " << c.to.Format("yyyy-MM-dd");
  }
  // Today's date at midnight minus a registration day counts whole days, whatever the time of day.
  DateTime now(2024, 3, 31, 23, 59, 59);
  EXPECT_EQ((now.Date() - DateTime(2024, 3, 1)).Days(), 30);
}

// From year 1 to 1970 there are 719162 days; at 864000000000 ticks a day, that is 100 nanoseconds
// a tick, they give the number expected below. A default DateTime is tick 0, midnight on the first
// day of year 1.
TEST(DateTimeTest, FieldsRoundTripAndTicksMatchTheCommonEpoch) {
  DateTime moment(2024, 3, 7, 9, 5, 2);
  EXPECT_EQ(moment.Year(), 2024);
  EXPECT_EQ(moment.Month(), 3);
  EXPECT_EQ(moment.Day(), 7);
  EXPECT_EQ(moment.Hour(), 9);
  EXPECT_EQ(moment.Minute(), 5);
  EXPECT_EQ(moment.Second(), 2);
  EXPECT_EQ(moment.Date(), DateTime(2024, 3, 7));
  EXPECT_EQ(moment.TimeOfDay(), TimeSpan(9, 5, 2));
  // 1970-01-01 in ticks from year 1, as other tick-based calendars count it.
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621355968000000000);
  EXPECT_EQ(DateTime().Ticks(), 0);
  DateTime last(9999, 12, 31, 23, 59, 59);
  EXPECT_EQ(last.Year(), 9999);
  EXPECT_EQ(last.Month(), 12);
  EXPECT_EQ(last.Day(), 31);
}

TEST(DateTimeTest, AddingSpansCrossesMonthAndYearEnds) {
  DateTime newYearsEve(2023, 12, 31, 23, 0, 0);
  EXPECT_EQ(newYearsEve + TimeSpan(2, 0, 0), DateTime(2024, 1, 1, 1, 0, 0));
  EXPECT_EQ(DateTime(2024, 3, 1) - TimeSpan::FromDays(1), DateTime(2024, 2, 29));
  EXPECT_LT(DateTime(2024, 3, 1), DateTime(2024, 3, 1, 0, 0, 1));
  // Leaving the range at either end throws instead of wrapping round.
  EXPECT_THROW(DateTime() - TimeSpan(1), ArgumentOutOfRangeError);
  EXPECT_THROW(DateTime(9999, 12, 31) + TimeSpan::FromDays(1), ArgumentOutOfRangeError);
}

TEST(DateTimeTest, InvalidFieldsAreRejectedByName) {
  struct Case {
    int y, mo, d, h, mi, s;
    const char* field;
  };
  // Each row breaks a single field, so the name in the error is unambiguous. The upper limit for
  // the day depends on month and year: 29 fails for February 2023, 31 for April.
  for (const auto& c : std::vector<Case>{{2023, 2, 29, 0, 0, 0, "day"},
                                         {2024, 4, 31, 0, 0, 0, "day"},
                                         {2024, 1, 0, 0, 0, 0, "day"},
                                         {2024, 13, 1, 0, 0, 0, "month"},
                                         {0, 1, 1, 0, 0, 0, "year"},
                                         {10000, 1, 1, 0, 0, 0, "year"},
                                         {2024, 1, 1, 24, 0, 0, "hour"},
                                         {2024, 1, 1, 0, 60, 0, "minute"},
                                         {2024, 1, 1, 0, 0, -1, "second"}}) {
    try {
      DateTime(c.y, c.mo, c.d, c.h, c.mi, c.s);
      // Reached only when the constructor let the values through.
      ADD_FAILURE() << "accepted " << c.y << "-" << c.mo << "-" << c.d;
    } catch (const ArgumentOutOfRangeError& e) {
      EXPECT_EQ(e.ParamName(), c.field);
    }
  }
  EXPECT_THROW(DateTime::FromTicks(-1), ArgumentOutOfRangeError);
}

// A doubled letter pads with a zero and a single one does not; M is the month and m the minute.
// Text in quotes and a character after a backslash are copied as they are, so "\year" gives "year"
// rather than starting a year token. Runs with no meaning here, such as MMM or yyy, throw.
TEST(DateTimeTest, FormatWritesTheTokens) {
  DateTime moment(2024, 3, 7, 9, 5, 2);
  EXPECT_EQ(moment.Format("dd.MM.yy"), "07.03.24");
  EXPECT_EQ(moment.Format("yyyy-MM-dd HH:mm:ss"), "2024-03-07 09:05:02");
  EXPECT_EQ(moment.Format("d.M.yyyy H:m:s"), "7.3.2024 9:5:2");
  EXPECT_EQ(moment.Format("'day' d, \\year yy"), "day 7, year 24");
  EXPECT_EQ(DateTime(5, 1, 1).Format("yyyy/yy"), "0005/05");
  EXPECT_THROW(moment.Format("dd MMM yyyy"), ArgumentError);
  EXPECT_THROW(moment.Format("yyy"), ArgumentError);
}

TEST(DateTimeTest, TryParseExactAcceptsWellFormedText) {
  struct Case {
    const char* text;
    const char* format;
    DateTime expected;
  };
  // Two-digit years up to 49 fall in the 2000s and those from 50 in the 1900s. A single d or M
  // also takes two digits, as in 17.11. Fields the format does not mention default to the first
  // day of year 1 at midnight.
  const std::vector<Case> cases = {
      {"07.03.24", "dd.MM.yy", {2024, 3, 7}},
      {"31.12.49", "dd.MM.yy", {2049, 12, 31}},
      {"01.01.50", "dd.MM.yy", {1950, 1, 1}},
      {"01.01.00", "dd.MM.yy", {2000, 1, 1}},
      {"29.02.24", "dd.MM.yy", {2024, 2, 29}},
      {"7.3.24", "d.M.yy", {2024, 3, 7}},
      {"17.11.24", "d.M.yy", {2024, 11, 17}},
      {"2024-03-07 09:05:02", "yyyy-MM-dd HH:mm:ss", {2024, 3, 7, 9, 5, 2}},
      {"23:59", "HH:mm", {1, 1, 1, 23, 59, 0}},
  };
  for (const auto& c : cases) {
    auto parsed = DateTime::TryParseExact(c.text, c.format);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(*parsed, c.expected) << c.text;
  }
}

TEST(DateTimeTest, TryParseExactRejectsInvalidDatesAndStrayText) {
  struct Case {
    const char* text;
    const char* format;
  };
  // Nothing is trimmed or guessed: dd needs exactly two digits, blanks around the text count as
  // stray, and the text must end where the format does. In the last row d takes at most two
  // digits, so the 3 of "123" meets the dot and fails. A repeated field with two different values
  // is refused. An unsupported token gives no result here, whereas Format throws.
  for (const auto& c : std::vector<Case>{{"31.02.24", "dd.MM.yy"},
                                         {"29.02.23", "dd.MM.yy"},
                                         {"32.01.24", "dd.MM.yy"},
                                         {"00.01.24", "dd.MM.yy"},
                                         {"07.13.24", "dd.MM.yy"},
                                         {"7.03.24", "dd.MM.yy"},
                                         {"07.03.24 ", "dd.MM.yy"},
                                         {" 07.03.24", "dd.MM.yy"},
                                         {"07.03.2024", "dd.MM.yy"},
                                         {"07.03.2", "dd.MM.yy"},
                                         {"07-03-24", "dd.MM.yy"},
                                         {"ab.cd.ef", "dd.MM.yy"},
                                         {"", "dd.MM.yy"},
                                         {"07.03.24", "dd.MMM.yy"},
                                         {"0000-01-01", "yyyy-MM-dd"},
                                         {"24:00", "HH:mm"},
                                         {"12:60", "HH:mm"},
                                         {"07.08", "dd.dd"},
                                         {"123.3.24", "d.M.yy"}}) {
    EXPECT_FALSE(DateTime::TryParseExact(c.text, c.format).has_value()) << c.text << " as " << c.format;
  }
}

TEST(DateTimeTest, FormatAndParseAreInverse) {
  for (DateTime moment :
       {DateTime(2024, 3, 7, 9, 5, 2), DateTime(1999, 12, 31, 23, 59, 59), DateTime(1, 1, 1)}) {
    const char* format = "dd.MM.yyyy HH:mm:ss";
    // An empty result never equals a moment, so this also fails when parsing does.
    EXPECT_EQ(DateTime::TryParseExact(moment.Format(format), format), moment);
  }
  DateTime today(2031, 8, 9, 14, 0, 0);
  // The short format drops the time, so only the date returns. The year survives because 31 is
  // read as 2031.
  EXPECT_EQ(DateTime::TryParseExact(today.Format("dd.MM.yy"), "dd.MM.yy"), today.Date());
}

}  // namespace
}  // namespace skyrend
