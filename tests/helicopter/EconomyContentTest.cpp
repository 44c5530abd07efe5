/*
 * Feeds the component loader field values that break a component's rules and checks the exact
 * problem text it reports. Each case goes through ProblemOf, which wraps the fields in a
 * one-object template, stores it in memory and loads it. The expected text holds the template
 * path, the JSON path of the field and the rule it breaks.
 */
#include <gtest/gtest.h>

#include "EconomyWorld.h"
#include "platform/Log.h"

namespace skyrend::testing {
namespace {

class EconomyContentTest : public EconomyWorld {
 protected:
  // The first problem of a one-object template holding one component with these fields.
  std::string ProblemOf(const std::string& type, const std::string& fields) {
    const std::string path = "templates/tests/" + type + ".template.json";
    // `fields` is spliced in as raw JSON, so it must be a complete object. The component is the
    // sole array entry, hence `components[0]` in the expected paths.
    File(path, R"({"name": "Probe", "components": [{"type": ")" + type + R"(", "fields": )" + fields + "}]}");
    ContentProblems problems;
    LogCapture quiet;
    GetContent().Assets().LoadTemplate(path, problems);
    return problems.Empty() ? std::string() : problems.Items()[0].ToString();
  }
};

TEST_F(EconomyContentTest, SettingsTheGameCannotRunWithAreReportedWhereTheyAre) {
  struct Case {
    const char* type;
    const char* fields;
    const char* problem;
  };
  // The free first level in the RadarMenu cases is not the problem expected: a cost of 0 is
  // reported from level 1 on.
  const Case cases[] = {
      {"MarketZone", R"({"_coinsPerResource": 0})",
       "$.components[0].fields._coinsPerResource: must be above 0"},
      {"RadarMenu", R"({"_levels": []})",
       "$.components[0].fields._levels: the radar needs at least its starting level"},
      {"RadarMenu", R"({"_levels": [{"cost": 0, "offset": 10}, {"cost": 0, "offset": 20}]})",
       "$.components[0].fields._levels[1].cost: must be above 0"},
      {"RadarMenu", R"({"_levels": [{"cost": 0, "offset": 0}]})",
       "$.components[0].fields._levels[0].offset: must be above 0"},
      {"HelicopterMovement", R"({"_speed": 0})", "$.components[0].fields._speed: must be above 0"},
      {"Wallet", R"({"_minDuration": 1, "_maxDuration": 0.5})",
       "$.components[0].fields._maxDuration: must not be below _minDuration"},
      {"Wallet", R"({"_maxSpawnedCoins": -1})",
       "$.components[0].fields._maxSpawnedCoins: must not be negative"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    EXPECT_EQ(ProblemOf(c.type, c.fields),
              std::string("templates/tests/") + c.type + ".template.json: " + c.problem);
    content.reset();  // a fresh cache: each case loads its own file
  }
}

}  // namespace
}  // namespace skyrend::testing
