// Every shipped level, loaded on its own as the levels map loads it: its controller knows every monster, each
// monster is revived by the spawner it sits under, and the levels map offers the levels in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <glm/geometric.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/Constants.h"
#include "helicopter/EconomyWorld.h"
#include "helicopter/HelicopterWorld.h"
#include "levels/ILevelTaskModel.h"
#include "levels/Level.h"
#include "levels/LevelButton.h"
#include "levels/LevelTasks.h"
#include "levels/LevelsMenu.h"
#include "monsters/AbilityUser.h"
#include "monsters/BoatAI.h"
#include "monsters/JumpAbility.h"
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
    {"scenes/levels/Level04.scene.json", 3, 15},  // the second round: the first three's kinds,
    {"scenes/levels/Level05.scene.json", 3, 14},  // stronger, in arenas of their own
    {"scenes/levels/Level06.scene.json", 4, 12},
};

nlohmann::json ReadScene(const std::string& path) {
  std::ifstream in(std::string(SKYREND_SOURCE_DIR "/content/") + path);
  return nlohmann::json::parse(in);
}

// Calls `visit` with every object of the scene file and its path of names ("Arena/Lake").
void EachObject(const nlohmann::json& objects, const std::string& under,
                const std::function<void(const nlohmann::json&, const std::string&)>& visit) {
  for (const auto& o : objects) {
    const std::string path = under.empty() ? o.value("name", "") : under + "/" + o.value("name", "");
    visit(o, path);
    if (o.contains("children")) EachObject(o["children"], path, visit);
  }
}

// A stretch of water seen from above: a box or the disc of a cylinder, in the arena's x and z.
struct WaterPatch {
  std::string path;
  glm::vec2 centre;
  glm::vec2 across;  // the unit direction of the patch's own x axis
  glm::vec2 half;    // half its size along its own x and z
  bool round;
  // How far inside the patch's edge a point lies (negative: outside).
  float Depth(glm::vec2 p) const {
    const glm::vec2 d = p - centre;
    const glm::vec2 local(glm::dot(d, across), glm::dot(d, glm::vec2(-across.y, across.x)));
    if (round) {
      const float r = std::min(half.x, half.y);
      return r * (1.0f - glm::length(local / half));
    }
    return std::min(half.x - std::abs(local.x), half.y - std::abs(local.y));
  }
};

class AuthoredLevelsTest : public testing::EconomyWorld, public ::testing::WithParamInterface<AuthoredLevel> {
 protected:
  // The levels map loads the level saved as the active one and starts it.
  void Start() {
    // The path must be in the store before the menu scene loads, because that load picks the level
    // from it.
    prefs->SetString(Constants::ActiveLevelKey, GetParam().path);
    LoadScene("scenes/Menu.scene.json");
    Seconds(1.5f);
    // A fatal failure here leaves only Start(), and the calling test goes on. That is why the
    // tests still assert the level or the spawner list before using it.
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
    // The owners are compared because the two sides may hold different components of one monster.
    // An empty reference counts as no match.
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
  // The label and the timer belong to a running countdown, so both are looked at only after the
  // death has had time to start it.
  Seconds(0.5f);
  EXPECT_TRUE(s.TimeText()->Owner().ActiveSelf());
  ASSERT_NE(s.CountdownTimer(), nullptr);
  // The wait follows whatever respawn time the level sets. With a duration of 10 seconds it skips
  // 9, on top of the half second above, and the loop below covers the rest in at most 120 single
  // frames.
  Seconds(s.CountdownTimer()->Duration() - 1.0f);
  // Stopping at the first frame with a living monster keeps the position check below close to the
  // moment of revival.
  for (int i = 0; i < 120 && !m.IsAlive(); ++i) Frames(1);
  ASSERT_TRUE(m.IsAlive());
  EXPECT_FALSE(s.TimeText()->Owner().ActiveSelf());
  // Only the distance on the ground counts; a difference in height is ignored.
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

// Boats steer themselves in a circle from their spawner; the circle must lie on the level's water, which is
// what draws with the water material (a lake's disc, a river's reaches and pools).
TEST_P(AuthoredLevelsTest, EveryBoatStaysOnTheWater) {
  std::vector<WaterPatch> water;
  EachObject(
      ReadScene(GetParam().path)["objects"], "", [&](const nlohmann::json& o, const std::string& path) {
        for (const auto& c : o.value("components", nlohmann::json::array()))
          if (c.value("type", "") == "MeshRenderer" &&
              c["fields"].value("material", "").ends_with("/Water.asset.json")) {
            const auto filter =
                std::find_if(o["components"].begin(), o["components"].end(),
                             [](const auto& f) { return f.value("type", "") == "MeshFilter"; });
            ASSERT_NE(filter, o["components"].end()) << path;
            const nlohmann::json& mesh = (*filter)["fields"]["mesh"];
            const nlohmann::json scale = o["transform"].value("scale", nlohmann::json::array({1, 1, 1}));
            const glm::vec2 size(mesh["size"][0].get<float>() * scale[0].get<float>(),
                                 mesh["size"][2].get<float>() * scale[2].get<float>());
            water.push_back({path, {}, {}, size * 0.5f, mesh.value("primitive", "") == "cylinder"});
          }
      });
  Start();
  ASSERT_FALSE(water.empty());
  for (WaterPatch& w : water) {
    const SceneObject& o = Find(w.path);
    w.centre = {o.Position().x, o.Position().z};
    w.across = glm::normalize(glm::vec2(o.Right().x, o.Right().z));
  }
  std::vector<BoatAI*> boats = world->FindObjectsOfType<BoatAI>();
  ASSERT_FALSE(boats.empty()) << "every level sails a boat";
  for (int step = 0; step < 90 * 6; ++step) {  // 90 s: several whole circles
    Frames(10);
    for (BoatAI* boat : boats) {
      const glm::vec3 p = boat->Owner().Position();
      float deepest = -std::numeric_limits<float>::infinity();
      for (const WaterPatch& w : water) deepest = std::max(deepest, w.Depth({p.x, p.z}));
      // The hull is 1.8 wide: with its middle a unit from the shore, its sides stay on the water.
      ASSERT_GT(deepest, 1.0f) << boat->Owner().Name() << " left the water at (" << p.x << ", " << p.z
                               << ") after " << (step + 1) * 10 << " frames";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, AuthoredLevelsTest, ::testing::ValuesIn(Levels),
                         [](const ::testing::TestParamInfo<AuthoredLevel>& info) {
                           return "Level" + std::to_string(info.index + 1);
                         });

// The helicopter hovers above the walls' look; their colliders must still stop it at each side of the arena,
// whatever shape the level's walls make (every arena is convex: inside means inside every wall).
struct Heading {
  // Ends up in the test's name, so it may hold only letters and digits.
  const char* name;
  glm::vec2 stick;
};
const Heading Headings[] = {{"West", {-1, 0}}, {"North", {0, 1}}, {"East", {1, 0}}, {"South", {0, -1}}};

class ArenaWallsTest : public testing::HelicopterWorld,
                       public ::testing::WithParamInterface<std::tuple<AuthoredLevel, Heading>> {
 protected:
  struct Wall {
    std::string name;
    glm::vec2 point;   // on the wall's middle line
    glm::vec2 inward;  // unit normal towards the arena
  };

  void Start() {
    const std::string path = std::get<0>(GetParam()).path;
    nlohmann::json scene = ReadScene(path);
    std::vector<std::string> walls;
    EachObject(scene["objects"], "", [&](const nlohmann::json& o, const std::string& at) {
      if (o.value("layer", "") == "ArenaWalls") walls.push_back(at);
    });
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
    ASSERT_GE(walls.size(), 3u);
    const glm::vec3 start = Find("Helicopter").Position();
    for (const std::string& name : walls) {
      const SceneObject& w = Find(name);
      const glm::vec2 along = glm::normalize(glm::vec2(w.Right().x, w.Right().z));
      const glm::vec2 point(w.Position().x, w.Position().z);
      glm::vec2 inward(-along.y, along.x);
      if (glm::dot(inward, glm::vec2(start.x, start.z) - point) < 0) inward = -inward;
      _walls.push_back({name, point, inward});
    }
  }

  // How far the helicopter is inside the nearest wall's middle line; the walls are a unit thick, so its
  // inner face is at 0.5.
  float Clearance(std::string* nearest = nullptr) {
    const glm::vec3 p = Find("Helicopter").Position();
    float least = std::numeric_limits<float>::infinity();
    for (const Wall& w : _walls) {
      const float d = glm::dot(glm::vec2(p.x, p.z) - w.point, w.inward);
      if (d < least) {
        least = d;
        if (nearest) *nearest = w.name;
      }
    }
    return least;
  }

  std::vector<Wall> _walls;
};

TEST_P(ArenaWallsTest, TheHelicopterStopsAtTheWallAhead) {
  Start();
  Stick(std::get<1>(GetParam()).stick);
  Seconds(25);  // long enough to cross the whole arena at full speed
  std::string wall;
  EXPECT_GT(Clearance(&wall), 1.0f) << wall;
  EXPECT_GT(Find("Helicopter").Position().y, 3.0f) << "the helicopter should be in the air";
}

// The way out that the walls once let through: at the wall, the stick turned along it, either way, which
// on a cut corner runs the helicopter into the next wall at an angle.
TEST_P(ArenaWallsTest, TheHelicopterTurnedAlongAWallAtSpeedStaysInside) {
  Start();
  const glm::vec2 at = std::get<1>(GetParam()).stick;
  for (float side : {1.0f, -1.0f}) {
    SCOPED_TRACE(side);
    Stick(at);
    Seconds(12);
    Stick(glm::vec2(-at.y, at.x) * side);
    float least = std::numeric_limits<float>::infinity();
    std::string wall;
    for (int i = 0; i < 60 * 6; ++i) {
      Frames(1);
      std::string nearest;
      const float c = Clearance(&nearest);
      if (c < least) least = c, wall = nearest;
    }
    EXPECT_GT(least, 1.0f) << wall;
    Stick(-at);
    Seconds(8);
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ArenaWallsTest,
                         ::testing::Combine(::testing::ValuesIn(Levels), ::testing::ValuesIn(Headings)),
                         [](const ::testing::TestParamInfo<std::tuple<AuthoredLevel, Heading>>& info) {
                           // Seven characters after the last slash turn
                           // "scenes/levels/Level01.scene.json" into "Level01", and the heading
                           // makes it "Level01West". A shorter file name would bring a dot into
                           // the test name.
                           const std::string level = std::get<0>(info.param).path;
                           return level.substr(level.rfind('/') + 1, 7) + std::get<1>(info.param).name;
                         });

// The leaper's move in the levels that place it: left alone, it leaps at a neighbour within its reach, lands
// where that neighbour stood when it chose it, and whatever it strikes down there is never one the level's
// kill task counts.
class LeaperInItsLevelTest : public AuthoredLevelsTest {};

TEST_P(LeaperInItsLevelTest, LeapsAtANeighbourWithoutPlayingTheKillTask) {
  Start();
  std::vector<JumpAbility*> leaps = world->FindObjectsOfType<JumpAbility>();
  ASSERT_EQ(leaps.size(), 1u);
  JumpAbility& leap = *leaps.front();
  AbilityUser* user = leap.Owner().GetComponent<AbilityUser>();
  ASSERT_NE(user, nullptr);
  Level* level = world->FindObjectOfType<Level>();
  const std::string before = level->Tasks()->CurrentTask()->Status();
  glm::vec3 from{};
  for (int i = 0; i < 60 * 60 && user->Uses() == 0; ++i) {
    from = leap.Owner().Position();
    Frames(1);
  }
  ASSERT_EQ(user->Uses(), 1) << "no leap in a minute";
  EXPECT_TRUE(leap.IsUse());
  // Where every other live monster stood as the leaper chose its target.
  std::vector<std::pair<Monster*, glm::vec3>> neighbours;
  for (Monster* m : world->FindObjectsOfType<Monster>())
    if (m->IsAlive() && &m->Owner() != &leap.Owner()) neighbours.emplace_back(m, m->Owner().Position());
  for (int i = 0; i < 60 * 5 && leap.IsUse(); ++i) Frames(1);
  ASSERT_FALSE(leap.IsUse()) << "still in the air";
  const glm::vec3 to = leap.Owner().Position();
  EXPECT_GT(glm::length(glm::vec2(to.x - from.x, to.z - from.z)), 2.0f)
      << "it should have left where it stood";
  const auto target = std::min_element(
      neighbours.begin(), neighbours.end(),
      [&](const auto& a, const auto& b) { return glm::length(a.second - to) < glm::length(b.second - to); });
  ASSERT_NE(target, neighbours.end());
  const glm::vec3 chosen = target->second;
  EXPECT_LT(glm::length(glm::vec2(chosen.x - to.x, chosen.z - to.z)), 1.0f) << "lands on its target's place";
  EXPECT_LE(glm::length(glm::vec2(chosen.x - from.x, chosen.z - from.z)), 12.5f) << "within its reach";
  EXPECT_EQ(level->Tasks()->CurrentTaskIndex(), 0);
  EXPECT_EQ(level->Tasks()->CurrentTask()->Status(), before) << target->first->Owner().Name();
}

const AuthoredLevel LevelsWithALeaper[] = {Levels[2], Levels[5]};
INSTANTIATE_TEST_SUITE_P(Shipped, LeaperInItsLevelTest, ::testing::ValuesIn(LevelsWithALeaper),
                         [](const ::testing::TestParamInfo<AuthoredLevel>& info) {
                           const std::string level = info.param.path;
                           return level.substr(level.rfind('/') + 1, 7);
                         });

using LevelsMapTest = testing::EconomyWorld;

TEST_F(LevelsMapTest, OffersEveryLevelInOrder) {
  LoadScene("scenes/Menu.scene.json");
  LevelsMenu* menu = world->FindObjectOfType<LevelsMenu>();
  ASSERT_NE(menu, nullptr);
  // Fatal on purpose, as the loop below indexes the buttons by the size of the table.
  ASSERT_EQ(menu->Buttons().size(), std::size(Levels));
  for (std::size_t i = 0; i < std::size(Levels); ++i)
    EXPECT_EQ(menu->Buttons()[i].Get()->Scene().Path(), Levels[i].path) << i;
}

}  // namespace
}  // namespace skyrend
