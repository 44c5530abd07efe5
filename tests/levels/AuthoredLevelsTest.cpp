// Every shipped level, loaded on its own as the levels map loads it: its controller knows every monster, each
// monster is revived by the spawner it sits under, and the levels map offers the levels in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/Constants.h"
#include "helicopter/EconomyWorld.h"
#include "helicopter/HelicopterWorld.h"
#include "levels/Level.h"
#include "levels/LevelButton.h"
#include "levels/LevelTasks.h"
#include "levels/LevelsMenu.h"
#include "monsters/Monster.h"
#include "monsters/MonsterHealthBar.h"
#include "monsters/MonsterMovement.h"
#include "monsters/MonsterSpawner.h"
#include "platform/ui/TextLabel.h"

namespace skyrend {
namespace {

struct AuthoredLevel {
  const char* path;
  int tasks;
  int enemies;
};
const AuthoredLevel Levels[] = {
    {"scenes/levels/Level01.scene.json", 3, 15},  // the brute and the hauler count too
    {"scenes/levels/Level02.scene.json", 4, 14},  // a hauler and a reacher joined
    {"scenes/levels/Level03.scene.json", 5, 12},  // the leaper joined
    {"scenes/levels/Level04.scene.json", 3, 15},  // the first three, mirrored
    {"scenes/levels/Level05.scene.json", 3, 14},  // under their own skies
    {"scenes/levels/Level06.scene.json", 4, 12},  // with stronger monsters
};

class AuthoredLevelsTest : public testing::EconomyWorld, public ::testing::WithParamInterface<AuthoredLevel> {
 protected:
  // The levels map loads the level saved as the active one and starts it.
  void Start() {
    prefs->SetString(Constants::ActiveLevelKey, GetParam().path);
    LoadScene("scenes/Menu.scene.json");
    Seconds(1.5f);
    ASSERT_NE(world->FindSceneByPath(GetParam().path), nullptr);
  }
};

TEST_P(AuthoredLevelsTest, EveryMonsterIsCountedAndSitsUnderItsSpawner) {
  const AuthoredLevel& l = GetParam();
  Start();
  Level* level = world->FindObjectOfType<Level>();
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->IsInitialized());
  ASSERT_NE(level->Tasks(), nullptr);
  EXPECT_EQ(level->Tasks()->TaskCount(), l.tasks);
  EXPECT_EQ(static_cast<int>(level->Enemies().size()), l.enemies);
  EXPECT_EQ(world->FindObjectsOfType<MonsterHealthBar>().size(), level->Enemies().size());

  std::vector<MonsterSpawner*> spawners = world->FindObjectsOfType<MonsterSpawner>();
  ASSERT_EQ(static_cast<int>(spawners.size()), l.enemies);
  for (MonsterSpawner* s : spawners) {
    Monster* m = s->GetMonster();
    ASSERT_NE(m, nullptr) << s->Owner().Name();
    EXPECT_EQ(m->Owner().Parent(), &s->Owner()) << s->Owner().Name();
    EXPECT_NE(s->TimeText(), nullptr) << s->Owner().Name() << " has no countdown label";
    bool counted = false;
    for (const auto& e : level->Enemies()) counted |= e.Get() && &e.Get()->Owner() == &m->Owner();
    EXPECT_TRUE(counted) << m->Owner().Name() << " is not one of the level's enemies";
  }
}

TEST_P(AuthoredLevelsTest, AKilledMonsterComesBackAtItsSpawner) {
  Start();
  std::vector<MonsterSpawner*> spawners = world->FindObjectsOfType<MonsterSpawner>();
  ASSERT_FALSE(spawners.empty());
  MonsterSpawner& s = *spawners.front();
  Monster& m = *s.GetMonster();
  m.TakeDamage(1000, DamageSource::Player);
  ASSERT_FALSE(m.IsAlive());
  Seconds(0.5f);
  EXPECT_TRUE(s.TimeText()->Owner().ActiveSelf());
  ASSERT_NE(s.CountdownTimer(), nullptr);
  Seconds(s.CountdownTimer()->Duration() - 1.0f);
  for (int i = 0; i < 120 && !m.IsAlive(); ++i) Frames(1);
  ASSERT_TRUE(m.IsAlive());
  EXPECT_FALSE(s.TimeText()->Owner().ActiveSelf());
  const glm::vec3 d = m.Owner().Position() - s.Owner().Position();
  EXPECT_LT(glm::length(glm::vec2(d.x, d.z)), 1.0f);
}

// The arena's pieces help a player but never play for one: traps, crates and crowds left alone finish
// nothing in five minutes.
TEST_P(AuthoredLevelsTest, APlayerWhoNeverTouchesTheStickCompletesNoTaskInFiveMinutes) {
  Start();
  Level* level = world->FindObjectOfType<Level>();
  ASSERT_NE(level, nullptr);
  Seconds(300);
  EXPECT_EQ(level->Tasks()->CurrentTaskIndex(), 0);
  EXPECT_EQ(prefs->GetInt(Constants::CurrentTaskIndexKey, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, AuthoredLevelsTest, ::testing::ValuesIn(Levels),
                         [](const ::testing::TestParamInfo<AuthoredLevel>& info) {
                           return "Level" + std::to_string(info.index + 1);
                         });

// What a level's file says of its HUD, read as authored: the kind of each task with the icon it names, and
// how opaque the panels are that the arena's bars and labels pass under.
struct AuthoredHud {
  std::vector<std::pair<std::string, std::string>> tasks;  // kind, icon texture
  std::vector<std::pair<std::string, float>> panels;       // name, alpha
};

void ReadHud(const nlohmann::json& node, AuthoredHud& hud) {
  if (node.is_array()) {
    for (const auto& item : node) ReadHud(item, hud);
    return;
  }
  if (!node.is_object()) return;
  const std::string name = node.value("name", "");
  for (const auto& c : node.value("components", nlohmann::json::array())) {
    const std::string type = c.value("type", "");
    const auto fields = c.value("fields", nlohmann::json::object());
    if (type.size() > 4 && type.ends_with("Task") && fields.contains("_icon"))
      hud.tasks.emplace_back(type, fields["_icon"].value("texture", ""));
    if (type == "Image" && (name == "TaskView" || name == "EnemyCounter"))
      hud.panels.emplace_back(name, fields["color"][3].get<float>());
  }
  if (name == "WalletCounter" && node.contains("overrides"))
    hud.panels.emplace_back(name, node["overrides"]["Background:Image"]["fields"]["color"][3].get<float>());
  for (const char* key : {"children", "objects"})
    if (node.contains(key)) ReadHud(node[key], hud);
}

TEST(AuthoredLevelsHudTest, EveryTaskShowsTheIconOfItsKindAndTheBarsStayHiddenUnderThePanels) {
  const std::pair<const char*, const char*> iconOf[] = {{"KillEnemyTask", "builtin/icon-kill"},
                                                        {"SellBoxesTask", "builtin/icon-sell"},
                                                        {"UpgradePlayerTask", "builtin/icon-upgrade"},
                                                        {"UpgradePlayerLevelTask", "builtin/icon-level"},
                                                        {"UpgradeRadarTask", "builtin/icon-radar"}};
  for (const AuthoredLevel& l : Levels) {
    SCOPED_TRACE(l.path);
    std::ifstream file(std::string(SKYREND_SOURCE_DIR) + "/content/" + l.path);
    ASSERT_TRUE(file) << "cannot read the level";
    AuthoredHud hud;
    ReadHud(nlohmann::json::parse(file), hud);
    EXPECT_EQ(static_cast<int>(hud.tasks.size()), l.tasks);
    for (const auto& [kind, icon] : hud.tasks) {
      const auto* known =
          std::find_if(std::begin(iconOf), std::end(iconOf), [&](const auto& k) { return kind == k.first; });
      ASSERT_NE(known, std::end(iconOf)) << kind << " has no icon of its own";
      EXPECT_EQ(icon, known->second) << kind;
    }
    ASSERT_EQ(hud.panels.size(), 3u) << "the task banner, the enemy counter and the coin panel";
    // Under a paler panel a monster's red bar reads as drawn over it.
    for (const auto& [name, alpha] : hud.panels) EXPECT_GE(alpha, 0.85f) << name;
  }
}

// The zones' menus look like the rest of the game: every panel and button of them is the rounded picture,
// which keeps its corners however it is stretched.
TEST(AuthoredLevelsHudTest, TheZoneMenusPanelsAndButtonsAreRounded) {
  for (const char* path :
       {"templates/ui/UpgradeMenu.template.json", "templates/ui/RadarMenu.template.json"}) {
    SCOPED_TRACE(path);
    std::ifstream file(std::string(SKYREND_SOURCE_DIR) + "/content/" + path);
    ASSERT_TRUE(file) << "cannot read the menu";
    int pictures = 0;
    const std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& node) {
      for (const auto& c : node.value("components", nlohmann::json::array()))
        if (c.value("type", "") == "Image" && c["fields"].value("raycastTarget", false)) {
          ++pictures;
          EXPECT_EQ(c["fields"].value("sprite", nlohmann::json::object()).value("texture", ""),
                    "builtin/rounded")
              << node.value("name", "?");
        }
      for (const auto& child : node.value("children", nlohmann::json::array())) visit(child);
    };
    visit(nlohmann::json::parse(file));
    EXPECT_GE(pictures, 3) << "the panel, its close button and a buy button";
  }
}

// The helicopter hovers above the walls' look; their colliders must still stop it at each side of the arena.
struct Heading {
  const char* name;
  glm::vec2 stick;
};
const Heading Headings[] = {{"West", {-1, 0}}, {"North", {0, 1}}, {"East", {1, 0}}, {"South", {0, -1}}};

class ArenaWallsTest : public testing::HelicopterWorld,
                       public ::testing::WithParamInterface<std::tuple<AuthoredLevel, Heading>> {
 protected:
  void Start() {
    const std::string path = std::get<0>(GetParam()).path;
    std::ifstream in(std::string(SKYREND_SOURCE_DIR "/content/") + path);
    nlohmann::json scene = nlohmann::json::parse(in);
    // The test's stick takes the joystick's place.
    scene["objects"].push_back(
        {{"id", "stick"}, {"name", "Stick"}, {"components", {{{"type", "StickProbe"}}}}});
    for (auto& o : scene["objects"])
      if (o.value("name", "") == "Helicopter")
        o["overrides"]["HelicopterMovement"]["fields"]["_input"] = "#stick:StickProbe";
    File(path, scene.dump());
    prefs->SetString(Constants::ActiveLevelKey, path);
    LoadScene("scenes/Menu.scene.json");
    Seconds(1.5f);
  }
};

TEST_P(ArenaWallsTest, TheHelicopterStopsAtTheWallAhead) {
  Start();
  Stick(std::get<1>(GetParam()).stick);
  Seconds(25);  // long enough to cross the whole arena at full speed
  const glm::vec3 p = Find("Helicopter").Position();
  EXPECT_LT(std::max(std::abs(p.x), std::abs(p.z)), 59.0f);
  EXPECT_GT(p.y, 3.0f) << "the helicopter should be in the air";
}

// The way out that the walls once let through: at the wall, the stick turned along it, either way.
TEST_P(ArenaWallsTest, TheHelicopterTurnedAlongAWallAtSpeedStaysInside) {
  Start();
  const glm::vec2 at = std::get<1>(GetParam()).stick;
  for (float side : {1.0f, -1.0f}) {
    SCOPED_TRACE(side);
    Stick(at);
    Seconds(12);
    Stick(glm::vec2(-at.y, at.x) * side);
    float farthest = 0;
    for (int i = 0; i < 60 * 6; ++i) {
      Frames(1);
      const glm::vec3 p = Find("Helicopter").Position();
      farthest = std::max({farthest, std::abs(p.x), std::abs(p.z)});
    }
    EXPECT_LT(farthest, 59.0f);
    Stick(-at);
    Seconds(8);
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ArenaWallsTest,
                         ::testing::Combine(::testing::ValuesIn(Levels), ::testing::ValuesIn(Headings)),
                         [](const ::testing::TestParamInfo<std::tuple<AuthoredLevel, Heading>>& info) {
                           const std::string level = std::get<0>(info.param).path;
                           return level.substr(level.rfind('/') + 1, 7) + std::get<1>(info.param).name;
                         });

using LevelsMapTest = testing::EconomyWorld;

TEST_F(LevelsMapTest, OffersEveryLevelInOrder) {
  LoadScene("scenes/Menu.scene.json");
  LevelsMenu* menu = world->FindObjectOfType<LevelsMenu>();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->Buttons().size(), std::size(Levels));
  for (std::size_t i = 0; i < std::size(Levels); ++i)
    EXPECT_EQ(menu->Buttons()[i].Get()->Scene().Path(), Levels[i].path) << i;
}

}  // namespace
}  // namespace skyrend
