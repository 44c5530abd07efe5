// What validate reports about the pieces that lead to the roster, which would otherwise do nothing when
// tapped.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "helicopter/EconomyWorld.h"

namespace skyrend {
namespace {

using nlohmann::json;

// Each case goes through a real scene file and the game's own loader, so the expected lines carry
// the same path and JSON place that someone editing the scene would read.
class RosterContentChecksTest : public testing::EconomyWorld {
 protected:
  // Writes `objects` as a scene under one fixed path, loads it at once and returns the problems of
  // that load as text.
  std::vector<std::string> ProblemsOf(const json& objects) {
    const std::string path = "scenes/tests/RosterChecks.scene.json";
    File(path, json{{"objects", objects}}.dump(2));
    auto op = GetContent().Scenes().LoadSceneNow(path);
    std::vector<std::string> lines;
    for (auto& p : op.Problems().Items()) lines.push_back(p.ToString());
    return lines;
  }
};

TEST_F(RosterContentChecksTest, ProblemsNameTheFileAndThePlaceToMend) {
  // The indexes follow from the cases: each scene holds one object with one component, so the
  // place is objects[0] and the lines go on with [0].
  const std::string at = "scenes/tests/RosterChecks.scene.json: $.objects[0].components";
  struct Case {
    const char* what;
    const char* objects;
    std::vector<std::string> problems;
  };
  const std::vector<Case> cases = {
      {"a map's roster button without its map and its button",
       R"([{"name": "B", "components": [{"type": "RosterButton"}]}])",
       {at + "[0].fields._levelsMenu: must name the levels map whose level it opens",
        at + "[0].fields._levelsMenu: the roster button goes on an object with a Button"}},
      {"a level's roster screen without the roster",
       R"([{"name": "S", "components": [{"type": "RosterScreen"}]}])",
       {at + "[0].fields._rosterScene: must name the roster scene"}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> problems = ProblemsOf(json::parse(c.objects));
    // Only the expected lines are looked for, in whatever order; further problems reported for the
    // same scene do not fail the case.
    for (const std::string& line : c.problems)
      EXPECT_NE(std::find(problems.begin(), problems.end(), line), problems.end())
          << c.what << ": missing " << line << "\n got: " << ::testing::PrintToString(problems);
  }
}

}  // namespace
}  // namespace skyrend
