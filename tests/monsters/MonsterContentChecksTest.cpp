// What validate reports about monsters in content: a patrol with nothing to patrol, clip events nothing
// answers, a spawner with no monster, a health bar with no bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MonsterWorld.h"

namespace skyrend::testing {
namespace {

using nlohmann::json;
using W = MonsterWorld;

// Puts the objects into a scene file held in memory, loads that scene at once and returns its
// problems as text, in the order the load reported them. An empty result means the load reported
// nothing. The path is the same on each call, so a later call replaces the scene text of the one
// before.
std::vector<std::string> ProblemsOf(W& w, const json& objects) {
  const std::string path = "scenes/test/Checks.scene.json";
  w.content->Files().SetInMemory(path, W::SceneOf(objects).dump(2));
  auto op = w.content->Scenes().LoadSceneNow(path);
  std::vector<std::string> lines;
  for (auto& p : op.Problems().Items()) lines.push_back(p.ToString());
  return lines;
}

// Each case pairs scene objects with the exact problem lines they must give. Whole lists are
// compared, so a missing line, an extra one or a different order fails the case.
TEST(MonsterContentChecksTest, ProblemsNameTheFileAndThePlaceToMend) {
  // One world serves the whole table, so the two templates registered below stay available to each
  // case while the scene file is rewritten.
  W w;
  // A template that places a walker as its child, as a squad or a wave would.
  w.content->Files().SetInMemory("templates/test/Pair.template.json", R"({"name": "Pair", "children": [
    {"name": "Left", "template": "templates/monsters/Walker.template.json"}]})");
  // The bar stands alone on its object, with no Slider beside it, which is what the last case
  // needs.
  w.content->Files().SetInMemory("templates/test/BareBar.template.json",
                                 R"({"name": "BareBar", "components": [{"type": "MonsterHealthBar"}]})");
  // Problems found in the scene start with its path. It has to match the path used in ProblemsOf,
  // or the expected lines compare unequal.
  const std::string scene = "scenes/test/Checks.scene.json: ";
  // Written out by hand so that the object has no overrides key at all. Together with emptyPatrol
  // it shows that an absent patrol and an empty list end in the same message.
  const json walkerWithoutPatrol = {{"template", "templates/monsters/Walker.template.json"}, {"name", "W"}};
  const json emptyPatrol = {{"EnemyAI", {{"fields", {{"_waypoints", json::array()}}}}}};
  struct Case {
    const char* what;
    json objects;
    std::vector<std::string> problems;
  };
  // The expected path is the place in the scene where the value can be supplied, even if nothing
  // is written there yet. For the walker inside Pair that is an override on the placed object,
  // keyed by child and component as "Left:EnemyAI", and not a line in the template. The bare
  // health bar gives two lines: the fault under the template's own path, then one under the
  // scene's path for the object that places it.
  const std::vector<Case> cases = {
      {"a walker placed with no EnemyAI override",
       {walkerWithoutPatrol},
       {scene + "$.objects[0].overrides.EnemyAI.fields._waypoints: an EnemyAI needs at least one waypoint to "
                "patrol"}},
      {"a walker placed with an empty patrol",
       {W::Place("Walker", "W", {0, 0, 0}, 0, "", emptyPatrol)},
       {scene + "$.objects[0].overrides.EnemyAI.fields._waypoints: an EnemyAI needs at least one waypoint to "
                "patrol"}},
      {"a walker inside a placed template",
       {{{"template", "templates/test/Pair.template.json"}}},
       {scene + "$.objects[0].overrides[\"Left:EnemyAI\"].fields._waypoints: an EnemyAI needs at least one "
                "waypoint to patrol"}},
      {"a thrower with its patrol, the boss and a boat need none",
       {W::Waypoint("p", {2, 0, 0}),
        W::Place("Thrower", "T", {0, 0, 0}, 0, "", {{"EnemyAI", {{"fields", {{"_waypoints", {"#p"}}}}}}}),
        W::Place("Boss", "B", {10, 0, 0}, 0, ""), W::Place("Boat", "S", {20, 0, 0}, 0, "")},
       {}},
      {"a spawner with no monster",
       {{{"name", "Spawner"}, {"components", {{{"type", "MonsterSpawner"}}}}}},
       {scene + "$.objects[0].components[0].fields._monster: a spawner needs the monster it revives"}},
      {"a spawner with its monster",
       {W::Place("Boss", "B", {0, 0, 0}, 0, ""),
        {{"name", "Spawner"},
         {"components", {{{"type", "MonsterSpawner"}, {"fields", {{"_monster", "#B:Monster"}}}}}}}},
       {}},
      {"an animator whose clip events nothing on its object answers",
       {{{"name", "Puppet"},
         {"components",
          {{{"type", "Animator"},
            {"fields", {{"controller", "assets/monsters/animation/BossAnimator.asset.json"}}}}}}}},
       {scene +
            "$.objects[0].components[0].fields.controller: clip 'BossDeath' has an event calling 'HideBody', "
            "which no behaviour on this object exposes",
        scene + "$.objects[0].components[0].fields.controller: clip 'BossWin' has an event calling "
                "'WinAnimEnd', which no behaviour on this object exposes",
        scene + "$.objects[0].components[0].fields.controller: clip 'BossAttack' has an event calling "
                "'Attack', which no behaviour on this object exposes"}},
      {"the same animator with the repeater beside it",
       {{{"name", "Puppet"},
         {"components",
          {{{"type", "Animator"},
            {"fields", {{"controller", "assets/monsters/animation/BossAnimator.asset.json"}}}},
           {{"type", "MonsterAnimationEventsRepeater"}}}}}},
       {}},
      {"a health-bar template without its slider",
       {{{"template", "templates/test/BareBar.template.json"}}},
       {"templates/test/BareBar.template.json: $.components[0].fields: a MonsterHealthBar needs a Slider on "
        "its "
        "object (the bar it eases)",
        scene + "$.objects[0].template: template 'templates/test/BareBar.template.json' has problems"}},
  };
  // EXPECT lets the remaining cases run after a mismatch, and the text in what tells which one
  // failed.
  for (const Case& c : cases) EXPECT_EQ(ProblemsOf(w, c.objects), c.problems) << c.what;
}

}  // namespace
}  // namespace skyrend::testing
