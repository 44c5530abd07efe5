/*
 * Tests the free functions that turn a plain struct into compact JSON and read JSON back over an
 * existing object. The members taking part are those in the struct's static JsonFields tuple, and
 * the output follows the order of that tuple. Writing must produce text for any value, while
 * reading is strict: it checks the whole text against the member types before it changes the
 * object. Missing and unknown members are fine, but a bad one rejects the lot with a single
 * warning that starts with the caller's context.
 */
#include "platform/json/JsonSerialization.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>

#include "platform/Log.h"

namespace skyrend {
namespace {

// A plain struct with no base class: the static tuple is all these functions need from a type.
struct SellModel {
  int _selledBoxesCount = 0;
  static constexpr auto JsonFields =
      std::make_tuple(JsonField("_selledBoxesCount", &SellModel::_selledBoxesCount));
};

struct UpgradeModel {
  int _targetLevel = 3;  // authored, not persisted
  // An empty list is allowed and writes "{}", so a type with nothing to save goes through the same
  // calls as the others.
  static constexpr auto JsonFields = std::make_tuple();
};

// Declaration order is deliberately not alphabetical: the JSON must follow it.
struct MixedModel {
  int count = 1;
  float speed = 2.5f;
  bool flag = false;
  std::string name = "start";
  static constexpr auto JsonFields =
      std::make_tuple(JsonField("count", &MixedModel::count), JsonField("speed", &MixedModel::speed),
                      JsonField("flag", &MixedModel::flag), JsonField("name", &MixedModel::name));
  // Compares all four members, the float exactly, so the round-trip test demands the same number
  // back and not a near one.
  bool operator==(const MixedModel&) const = default;
};

// The base's field entries point to members of MixedModel and work on this type because it derives
// from it.
struct ExtendedModel : MixedModel {
  int extra = 0;
  static constexpr auto JsonFields =
      std::tuple_cat(MixedModel::JsonFields, std::make_tuple(JsonField("extra", &ExtendedModel::extra)));
};

TEST(JsonSerializationTest, ToJsonIsCompactInDeclarationOrder) {
  EXPECT_EQ(ToJson(SellModel{2}), R"({"_selledBoxesCount":2})");
  EXPECT_EQ(ToJson(UpgradeModel{}), "{}");
  MixedModel mixed{-7, 0.1f, true, "say \"hi\"\n"};
  // The float 0.1f is written as 0.1 and not as the longer digits of its exact value, which a
  // plain conversion to double would bring out.
  EXPECT_EQ(ToJson(mixed), R"({"count":-7,"speed":0.1,"flag":true,"name":"say \"hi\"\n"})");
  ExtendedModel extended;
  extended.extra = 5;
  EXPECT_EQ(ToJson(extended), R"({"count":1,"speed":2.5,"flag":false,"name":"start","extra":5})");
}

TEST(JsonSerializationTest, ToJsonNeverFailsOnOddValues) {
  // JSON has no NaN, so null is written in its place. The byte 0xff can't occur in UTF-8 and is
  // replaced by U+FFFD, the three bytes ef bf bd. That null isn't read back: a null speed is among
  // the rejected texts further down.
  MixedModel odd{INT_MIN, std::numeric_limits<float>::quiet_NaN(), false, "bad \xff byte"};
  EXPECT_EQ(ToJson(odd),
            "{\"count\":-2147483648,\"speed\":null,\"flag\":false,\"name\":\"bad \xef\xbf\xbd byte\"}");
}

TEST(JsonSerializationTest, ValuesRoundTrip) {
  // Covers both ends of int, very large floats, multi-byte characters, characters that need
  // escaping, and a string that itself looks like JSON.
  const MixedModel cases[] = {
      {0, 0.0f, false, ""},
      {INT_MAX, 1e30f, true, "\xc3\xa9t\xc3\xa9 \xf0\x9f\x9a\x81 \\ / \t"},
      {INT_MIN, -3.4028235e38f, false, "{\"_selledBoxesCount\":2}"},
      {42, 0.3f, true, "x"},
  };
  for (const MixedModel& original : cases) {
    // The count, speed and name start with values that none of the cases has, so a member that
    // reading skipped would show up as a difference.
    MixedModel read{9, 9.0f, false, "other"};
    ASSERT_TRUE(FromJsonOverwrite(ToJson(original), read, "test")) << ToJson(original);
    EXPECT_EQ(read, original) << ToJson(original);
  }
}

TEST(JsonSerializationTest, ReadingOverwritesOnlyTheMembersPresent) {
  struct Case {
    const char* text;
    MixedModel expected;
  };
  // The number 3 without a decimal point is accepted for a float. Keys are case-sensitive, so
  // "Count" is an unknown member, and its string value doesn't clash with the int "count".
  const Case cases[] = {
      {"{}", {1, 2.5f, false, "start"}},
      {R"({"count":4})", {4, 2.5f, false, "start"}},
      {R"({ "name" : "b", "flag" : true })", {1, 2.5f, true, "b"}},
      {R"({"speed":3})", {1, 3.0f, false, "start"}},
      {R"({"unknown":[1,{"x":null}],"count":-2147483648,"Count":"ignored too"})",
       {INT_MIN, 2.5f, false, "start"}},
      {R"({"count":2147483647})", {INT_MAX, 2.5f, false, "start"}},
  };
  for (const Case& c : cases) {
    LogCapture log;
    // A default model for each case, so members absent from the text are expected to keep 1, 2.5,
    // false and "start".
    MixedModel model;
    EXPECT_TRUE(FromJsonOverwrite(c.text, model, "task")) << c.text;
    EXPECT_EQ(model, c.expected) << c.text;
    EXPECT_TRUE(log.Lines().empty()) << c.text;
  }
  ExtendedModel extended;
  // The text names the derived member before the base one, against the tuple's order, which
  // matters for writing but not for reading.
  ASSERT_TRUE(FromJsonOverwrite(R"({"extra":3,"count":8})", extended, "task"));
  EXPECT_EQ(extended.extra, 3);
  EXPECT_EQ(extended.count, 8);
  UpgradeModel upgrade;
  EXPECT_TRUE(FromJsonOverwrite(R"({"_targetLevel":9})", upgrade, "task")) << "undeclared members stay alone";
  EXPECT_EQ(upgrade._targetLevel, 3);
}

TEST(JsonSerializationTest, BadTextOrAWrongTypeChangesNothingAndWarnsOnceWithTheContext) {
  struct Case {
    const char* text;
    const char* inWarning;
  };
  // The number cases sit at the edges: 1.5 isn't whole, 3000000000 is above the int maximum of
  // 2147483647, and -2147483649 is one below the minimum. They must be refused and not rounded or
  // wrapped into a wrong value.
  const Case cases[] = {
      {"", "not valid JSON"},
      {R"({"count":)", "not valid JSON"},
      {R"({"count":1} trailing)", "not valid JSON"},
      {"[1,2]", "expected a JSON object"},
      {"5", "expected a JSON object"},
      {"null", "expected a JSON object"},
      {R"({"count":"3"})", "\"count\""},
      {R"({"count":1.5})", "\"count\""},
      {R"({"count":3000000000})", "\"count\""},
      {R"({"count":-2147483649})", "\"count\""},
      {R"({"speed":"fast"})", "\"speed\""},
      {R"({"speed":1e300})", "\"speed\""},
      {R"({"speed":3.40282357e38})", "\"speed\""},  // the first double that rounds to infinity
      {R"({"speed":null})", "\"speed\""},
      {R"({"flag":1})", "\"flag\""},
      {R"({"name":7})", "\"name\""},
      // The good member before the bad one must not be written either.
      {R"({"count":9,"name":"new","flag":"yes"})", "\"flag\""},
  };
  for (const Case& c : cases) {
    LogCapture log;
    MixedModel model;
    EXPECT_FALSE(FromJsonOverwrite(c.text, model, "LevelTasks \"_currentTask\"")) << c.text;
    // The last case has a valid count and name ahead of the bad flag. Comparing the whole model
    // shows that neither was applied.
    EXPECT_EQ(model, MixedModel{}) << c.text;
    ASSERT_EQ(log.Lines().size(), 1u) << c.text;
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.Lines()[0].text.starts_with("LevelTasks \"_currentTask\": ")) << log.Lines()[0].text;
    EXPECT_TRUE(log.Contains(c.inWarning)) << log.Lines()[0].text;
  }
}

}  // namespace
}  // namespace skyrend
