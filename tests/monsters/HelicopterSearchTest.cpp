// The monsters' search for the helicopter: one cast a frame for a living monster, shared by its reach test
// and its AI, none for a dead one, and never an answer left over from before the helicopter moved.
#include <gtest/gtest.h>

#include "MonsterWorld.h"
#include "monsters/EnemyAI.h"
#include "monsters/HelicopterSearch.h"
#include "monsters/Monster.h"
#include "platform/physics/PhysicsSystem.h"

namespace skyrend::testing {
namespace {

using nlohmann::json;

struct Kind {
  const char* name;
  bool patrols;  // walks waypoints (EnemyAI)
};
const Kind kKinds[] = {{"Walker", true}, {"Thrower", true}, {"Boat", false}, {"Boss", false}};

// One monster of the kind at the origin with the stand-in hovering at `heli`.
std::unique_ptr<MonsterWorld> Arena(const Kind& kind, const glm::vec3& heli) {
  auto w = std::make_unique<MonsterWorld>();
  json overrides = json::object();
  if (kind.patrols) overrides["EnemyAI"]["fields"]["_waypoints"] = {"#wp"};
  w->Load(MonsterWorld::SceneOf(
      {MonsterWorld::Ground(), MonsterWorld::Helicopter(heli, 0), MonsterWorld::Waypoint("wp", {0, 0, 0}),
       MonsterWorld::Place(kind.name, "Monster", {0, 0, 0}, 0, "#heli", overrides)}));
  return w;
}

// The casts that looked for the helicopter over `frames` frames.
std::uint64_t HelicopterCasts(MonsterWorld& w, int frames) {
  PhysicsSystem& physics = w.world->System<PhysicsSystem>();
  const int layer = physics.Physics().LayerFromName("Helicopter");
  const std::uint64_t before = physics.CastsFor(layer);
  w.Frames(frames);
  return physics.CastsFor(layer) - before;
}

// Near (the monster aims at it) and far (it patrols or circles): a living monster casts at most once a frame
// either way (a frame without a physics step in which nothing moved reads the last cast again: 25 steps
// fall in 30 frames), well before its first attack could start; once dead it makes no search at all.
TEST(HelicopterSearchTest, ALivingMonsterCastsOnceAFrameAndADeadOneNever) {
  for (const Kind& kind : kKinds) {
    for (const glm::vec3 heli : {glm::vec3(0, 6, 3), glm::vec3(70, 6, 70)}) {
      SCOPED_TRACE(::testing::Message() << kind.name << " helicopter at x " << heli.x);
      auto w = Arena(kind, heli);
      w->Frames(2);
      const std::uint64_t casts = HelicopterCasts(*w, 30);
      EXPECT_LE(casts, 30u);
      EXPECT_GE(casts, 25u);
      Monster& monster = w->Get<Monster>("Monster");
      if (kind.patrols) {
        EXPECT_EQ(w->Get<EnemyAI>("Monster").LastHeliTarget() != nullptr, heli.x == 0)
            << "the AI's search reads the shared cast";
      }
      monster.Kill(DamageSource::Other);
      EXPECT_EQ(HelicopterCasts(*w, 1), 0u);
      EXPECT_EQ(HelicopterCasts(*w, 30), 0u);
      if (kind.patrols) {
        EXPECT_EQ(w->Get<EnemyAI>("Monster").LastHeliTarget(), nullptr);
      }
      monster.Revive();
      EXPECT_GE(HelicopterCasts(*w, 6), 5u) << "a revived monster searches again";
    }
  }
}

// The reach test and the AI's search read a kept cast only while nothing it could see has moved: a
// helicopter moved between two calls in the same frame is found where it is now.
TEST(HelicopterSearchTest, AKeptCastIsNeverReadAfterTheHelicopterMoved) {
  auto w = Arena(kKinds[0], {0, 6, 3});
  w->Frames(1);
  Monster& monster = w->Get<Monster>("Monster");
  SceneObject& heli = w->Object("Helicopter");
  const LayerBits mask = w->world->System<PhysicsSystem>().Physics().LayerMaskFromNames({"Helicopter"});
  struct Step {
    glm::vec3 at;
    bool inReach;
  };
  for (const Step& s : {Step{{0, 6, 3}, true}, Step{{40, 6, 3}, false}, Step{{0, 6, -9}, true},
                        Step{{0, 6, 11}, false}, Step{{0, 6, 3}, true}}) {
    SCOPED_TRACE(::testing::Message() << "helicopter at " << s.at.x << ", " << s.at.z);
    heli.SetPosition(s.at);
    IHelicopterTarget* found = nullptr;
    EXPECT_EQ(monster.HelicopterInRange(found), s.inReach);
    EXPECT_EQ(HelicopterSearch::Find(monster, mask) != nullptr, s.inReach);
    EXPECT_EQ(monster.HelicopterInRange(found), s.inReach) << "asked twice";
  }
}

}  // namespace
}  // namespace skyrend::testing
