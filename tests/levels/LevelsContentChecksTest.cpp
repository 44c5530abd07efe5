// What validate reports about level pieces that would fail at run time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LevelWorld.h"

namespace skyrend {
namespace {

using nlohmann::json;

// Feeds small broken scenes to the loader and looks for the problems it should report, as text
// written out in full. A case pairs a scene's objects with the lines they must produce, so
// changing the wording, the field name or the path format of a check means changing the lines here
// too.
class LevelsContentChecksTest : public testing::LevelWorld {
 protected:
  // Writes the objects as a scene at one fixed path and loads it straight away, then turns the
  // operation's problems into text. The path shows up in the expected lines, so it has to match
  // the prefix the test builds.
  std::vector<std::string> ProblemsOf(const json& objects) {
    const std::string path = "scenes/tests/Checks.scene.json";
    File(path, json{{"objects", objects}}.dump(2));
    auto op = GetContent().Scenes().LoadSceneNow(path);
    std::vector<std::string> lines;
    for (auto& p : op.Problems().Items()) lines.push_back(p.ToString());
    return lines;
  }
};

TEST_F(LevelsContentChecksTest, ProblemsNameTheFileAndThePlaceToMend) {
  // Stops before the component index, which the expectations add: [1].fields._buttons means the
  // second component of the first object.
  const std::string at = "scenes/tests/Checks.scene.json: $.objects[0].components";
  struct Case {
    const char* what;
    json objects;
    std::vector<std::string> problems;
  };
  const auto objects = [](const char* text) { return json::parse(text); };
  const std::vector<Case> cases = {
      {"a task list without tasks",
       objects(R"([{"name": "List", "components": [{"type": "LevelTasks"}]}])"),
       {at + "[0].fields._tasks: a task list needs at least one task"}},
      {"a levels map without buttons",
       objects(R"([{"name": "Map", "components": [{"type": "SceneTransition"}, {"type": "LevelsMenu"}]}])"),
       {at + "[1].fields._buttons: the levels map needs at least one level button"}},
      {"a levels map without its transition",
       objects(R"([{"id": "b", "name": "B", "components": [
         {"type": "LevelsMenu", "fields": {"_buttons": ["#b:LevelButton"]}}, {"type": "Button"},
         {"type": "LevelButton", "fields": {"_scene": "scenes/levels/Level01.scene.json"}}]}])"),
       {at + "[0].fields._buttons: the levels map goes on an object with a SceneTransition"}},
      {"a level button without a scene",
       objects(R"([{"name": "B", "components": [{"type": "Button"}, {"type": "LevelButton"}]}])"),
       {at + "[1].fields._scene: a level button needs the scene of its level"}},
      {"a kill task for no enemies and without its level",
       objects(
           R"([{"name": "K", "components": [{"type": "KillEnemyTask", "fields": {"_enemiesCount": 0}}]}])"),
       {at + "[0].fields._enemiesCount: must be at least 1",
        at + "[0].fields._level: a kill task needs the level whose enemies it counts"}},
      {"a sell task for no boxes",
       objects(R"([{"name": "S", "components": [{"type": "SellBoxesTask", "fields": {"_boxesCount": 0}}]}])"),
       {at + "[0].fields._boxesCount: must be at least 1"}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> problems = ProblemsOf(c.objects);
    // Looks for the expected lines among those reported rather than comparing the lists, so
    // further problems from the same scene do not fail a case. The kill task has two expected
    // lines and needs both.
    for (const std::string& line : c.problems)
      EXPECT_NE(std::find(problems.begin(), problems.end(), line), problems.end())
          << c.what << ": missing " << line << "\n got: " << ::testing::PrintToString(problems);
  }
}

}  // namespace
}  // namespace skyrend
