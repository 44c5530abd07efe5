// One arena with a monster of every kind round a hovering helicopter: each reaches it and hurts it, each
// falls to it, scatters its boxes and is brought back by its spawner.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <map>

#include "MonsterWorld.h"
#include "helicopter/Resource.h"
#include "monsters/Monster.h"

namespace skyrend::testing {
namespace {

using nlohmann::json;
using W = MonsterWorld;

struct Kind {
  const char* name;
  glm::vec3 position;
  float yaw;
  float damage;  // what its information asset says one hit does
  int boxes;
};
const Kind Kinds[] = {
    {"Walker", {-5, 0, 0}, 90, 0.5f, 1},
    {"Thrower", {5, 0, 0}, -90, 0.75f, 2},
    {"Boss", {0, 0, 6}, 180, 1.5f, 10},
    {"Boat", {0, 0.01f, -6}, 0, 1.0f, 3},
};
constexpr float RespawnSeconds = 8;

json Arena() {
  json objects = {W::Ground(), W::Water({0, 0.01f, -6}, {8, 1, 5}), W::Helicopter({0, 5, 0}, 0)};
  json spawners = json::array();
  for (const Kind& k : Kinds) {
    const std::string name = k.name;
    json overrides = json::object();
    if (name == "Walker" || name == "Thrower") {
      objects.push_back(W::Waypoint(name + "Post", k.position));
      overrides = {{"EnemyAI", {{"fields", {{"_waypoints", {"#" + name + "Post"}}}}}}};
    }
    json monster = W::Place(k.name, name, {0, 0, 0}, 0, "#heli", overrides);
    objects.push_back(W::Spawner(name + "Spawner", k.position, k.yaw, RespawnSeconds, name, monster));
    spawners.push_back("#" + name + "Spawner");
  }
  objects.push_back(W::SpawnerTimers(spawners));
  return W::SceneOf(objects);
}

int BoxesNear(World& world, const glm::vec3& p) {
  int n = 0;
  for (SceneObject* o : world.ActiveScene().RootObjects())
    if (o->GetComponent<Resource>() &&
        glm::length(glm::vec2(o->Position().x - p.x, o->Position().z - p.z)) <= 3.05f)
      ++n;
  return n;
}

TEST(MonsterArenaScenario, EveryKindHurtsTheHelicopterFallsDropsItsBoxesAndComesBack) {
  W w;
  w.Load(Arena());
  auto& heli = w.Get<HelicopterStandIn>("Helicopter");

  // Each kind lands at least one hit of its own within a few attack cycles.
  w.Seconds(10);
  std::map<float, int> hitsByDamage;
  for (auto& h : heli.hits) ++hitsByDamage[h.damage];
  for (const Kind& k : Kinds) EXPECT_GE(hitsByDamage[k.damage], 1) << k.name << " never hurt the helicopter";
  EXPECT_EQ(hitsByDamage.size(), std::size(Kinds));  // nothing else hit it
  float taken = 0;
  for (auto& h : heli.hits) taken += h.damage;
  EXPECT_NEAR(heli.hp, 1000 - taken, 1e-3f);

  // The helicopter strikes back: one lethal blow each.
  std::map<std::string, glm::vec3> fellAt;
  std::map<std::string, int> deaths;
  for (const Kind& k : Kinds) {
    Monster& m = w.Get<Monster>(k.name);
    m.Died.Subscribe(&deaths, [&deaths, name = std::string(k.name)](Monster&, DamageSource s) {
      EXPECT_EQ(s, DamageSource::Player);
      ++deaths[name];
    });
    fellAt[k.name] = m.Owner().Position();
    EXPECT_GT(glm::distance(fellAt[k.name], glm::vec3(0, 5, 0)), 4.0f) << k.name << " wandered off";
    m.TakeDamage(m.MaxHP(), DamageSource::Player);
    EXPECT_FALSE(m.IsAlive()) << k.name;
  }
  const std::size_t hitsAtDeath = heli.hits.size();
  w.Seconds(2);
  for (const Kind& k : Kinds) {
    EXPECT_EQ(deaths[k.name], 1) << k.name;
    EXPECT_EQ(BoxesNear(*w.world, fellAt[k.name]), k.boxes) << k.name;
  }
  // The dead do not fight; a boat's missile already on its way may still arrive, once.
  EXPECT_LE(heli.hits.size(), hitsAtDeath + 1);

  // The spawners bring every one back, whole, where it was first placed.
  w.Seconds(RespawnSeconds - 1);
  for (const Kind& k : Kinds) {
    Monster& m = w.Get<Monster>(k.name);
    ASSERT_TRUE(m.IsAlive()) << k.name;
    EXPECT_FLOAT_EQ(m.HP(), 1.0f) << k.name;
    const glm::vec3 p = m.Owner().Position();
    EXPECT_LT(glm::length(glm::vec2(p.x - k.position.x, p.z - k.position.z)), 1.0f) << k.name;
  }
  // And they go back to work.
  const std::size_t hitsAtRevival = heli.hits.size();
  w.Seconds(8);
  std::map<float, int> later;
  for (std::size_t i = hitsAtRevival; i < heli.hits.size(); ++i) ++later[heli.hits[i].damage];
  for (const Kind& k : Kinds) EXPECT_GE(later[k.damage], 1) << k.name << " did not fight again";
}

}  // namespace
}  // namespace skyrend::testing
