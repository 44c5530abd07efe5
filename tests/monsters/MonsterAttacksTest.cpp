#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "MonsterWorld.h"
#include "monsters/BoatAttack.h"
#include "monsters/BossAI.h"
#include "monsters/FieldOfView.h"
#include "monsters/Monster.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleEffect.h"

namespace skyrend::testing {
namespace {

using nlohmann::json;
using W = MonsterWorld;

// The shipped boat afloat on a patch of water at the origin, the stand-in hovering over its bow.
json BoatScene(const glm::vec3& heli) {
  return W::SceneOf({W::Ground(),
                     {{"name", "Water"},
                      {"layer", "Water"},
                      {"transform", {{"position", {0, 0.01, 0}}, {"scale", {30, 1, 30}}}},
                      {"components", {{{"type", "BoxCollider"}, {"fields", {{"center", {0, -0.5, 0}}}}}}}},
                     W::Helicopter(heli, 0),
                     W::Place("Boat", "Boat", {0, 0.01, 0})});
}

// An active root of that name: a missile put away in the pool waits inactive.
SceneObject* FindRoot(World& world, const std::string& name) {
  for (SceneObject* o : world.ActiveScene().RootObjects())
    if (o->Name() == name && o->ActiveSelf()) return o;
  // Null is how the tests read "no missile in flight": the object may still exist, put away and
  // inactive.
  return nullptr;
}

// Unlike FindRoot this counts inactive roots too, so a missile waiting in the pool is included.
int CountRoots(World& world, const std::string& name) {
  int n = 0;
  for (SceneObject* o : world.ActiveScene().RootObjects()) n += o->Name() == name;
  return n;
}

// Follows one shot per case through three moments: the marker appears, the missile is first seen,
// the shot ends. Damage is compared with the last of these.
TEST(BoatAttackTest, DamageLandsWhenTheMissileArrivesAndOnlyIfTheHelicopterIsStillOverTheMarker) {
  struct Case {
    const char* what;
    glm::vec3 heli;
    glm::vec3 heliAfterAim;  // where the helicopter is when the gun has turned
    bool flies;              // false: the missile starts at or above the helicopter's height less one
    bool hit;
  };
  const Case cases[] = {
      {"hovering high", {1, 6, 3}, {1, 6, 3}, true, true},
      {"hovering low", {1, 1.5f, 3}, {1, 1.5f, 3}, false, true},
      {"flown on", {1, 6, 3}, {5, 6, 3}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    W w;
    w.Load(BoatScene(c.heli));
    auto& heli = w.Get<HelicopterStandIn>("Helicopter");
    SceneObject& marker = *w.Object("Boat").FindChild("AttackCenter");
    ParticleEffect& explosion = *w.Object("Boat")
                                     .FindChild("Cannon")
                                     ->FindChild("Barrel")
                                     ->FindChild("Muzzle")
                                     ->GetComponent<ParticleEffect>();
    // Minus one means "not yet"; the loop below sets each time once and ends with the third, or
    // after ten seconds.
    double startedAt = -1, missileSeenAt = -1, missileGoneAt = -1;
    float highestMissile = -1e9f;
    while (w.Time() < 10 && missileGoneAt < 0) {
      w.Frames(1);
      if (startedAt < 0 && marker.ActiveSelf()) startedAt = w.Time();
      // The move starts 0.05 s before the aim is over, so the helicopter is in its new place when
      // the gun fires. In the "flown on" case that is 4 units in x from where the marker was set;
      // in the others the position is unchanged.
      if (startedAt > 0 && w.Time() - startedAt > BoatAttack::AimingDelay - 0.05)
        w.Object("Helicopter").SetPosition(c.heliAfterAim);
      SceneObject* missile = FindRoot(*w.world, "BoatMissile");
      if (missile) {
        if (missileSeenAt < 0) missileSeenAt = w.Time();
        highestMissile = std::max(highestMissile, missile->Position().y);
      } else if (missileSeenAt > 0 || (startedAt > 0 && explosion.IsPlaying())) {
        // Two ways to get here: a missile seen earlier is no longer active, or none was ever seen
        // and the explosion is already playing, as in the low case.
        missileGoneAt = w.Time();
      }
      // Nothing lands while the missile is on its way.
      if (missileGoneAt < 0) {
        EXPECT_TRUE(heli.hits.empty()) << "at " << w.Time();
      }
    }
    ASSERT_GT(startedAt, 0);
    ASSERT_GT(missileGoneAt, 0);
    EXPECT_EQ(missileSeenAt > 0, c.flies);
    if (c.flies) {
      EXPECT_NEAR(missileSeenAt - startedAt, BoatAttack::AimingDelay, 0.05);
      EXPECT_GE(highestMissile, c.heli.y - 1);  // it explodes once it has reached the height
    } else {
      // Without a flight the end of the shot is the explosion itself, so it must come right after
      // the aiming delay.
      EXPECT_NEAR(missileGoneAt - startedAt, BoatAttack::AimingDelay, 0.05);
    }
    EXPECT_TRUE(explosion.IsPlaying());
    EXPECT_FALSE(marker.ActiveSelf());
    if (c.hit) {
      ASSERT_EQ(heli.hits.size(), 1u);
      // Compared as exact times: the hit must be stamped with the same frame in which the missile
      // was found gone.
      EXPECT_DOUBLE_EQ(heli.hits[0].time, missileGoneAt);
      EXPECT_FLOAT_EQ(heli.hits[0].damage, 1.0f);
    } else {
      EXPECT_TRUE(heli.hits.empty());
    }
  }
}

// Shot after shot, the boat fires the same pooled missile and lands each hit: nothing is built per shot.
TEST(BoatAttackTest, EveryShotFliesThePooledMissileAndLands) {
  W w;
  w.Load(BoatScene({1, 6, 3}));
  auto& heli = w.Get<HelicopterStandIn>("Helicopter");
  int flights = 0;
  bool flying = false;
  while (w.Time() < 30) {
    w.Frames(1);
    const bool now = FindRoot(*w.world, "BoatMissile") != nullptr;
    // Adds one only when the missile is active now and was not a frame ago, so a flight of many
    // frames counts once.
    flights += now && !flying;
    flying = now;
  }
  ASSERT_GE(flights, 3);
  EXPECT_EQ(CountRoots(*w.world, "BoatMissile"), 1);
  // The last missile may still be in the air when the 30 seconds end, so one hit may be lacking;
  // more hits than flights would mean a shot that landed twice.
  EXPECT_GE(static_cast<int>(heli.hits.size()), flights - 1);
  EXPECT_LE(static_cast<int>(heli.hits.size()), flights);
}

TEST(BoatAttackTest, TheMarkerGoesUnderTheHelicopterAtItsOwnHeight) {
  W w;
  w.Load(BoatScene({2, 7, -3}));
  SceneObject& marker = *w.Object("Boat").FindChild("AttackCenter");
  EXPECT_FALSE(marker.ActiveSelf());
  // Read while the marker is still hidden, since the aim may change its x and z but must leave
  // this height alone.
  const float height = marker.Position().y;
  while (w.Time() < 5 && !marker.ActiveSelf()) w.Frames(1);
  ASSERT_TRUE(marker.ActiveSelf());
  EXPECT_NEAR(marker.Position().x, 2, 1e-4f);
  EXPECT_NEAR(marker.Position().z, -3, 1e-4f);
  EXPECT_NEAR(marker.Position().y, height, 1e-3f);
}

TEST(BossAITest, TurnsInPlaceTowardsTheHelicopterAndNeverWalks) {
  struct Case {
    glm::vec3 heli;  // beyond reach when farther than 10 on the ground
    bool turns;
  };
  // Ground distances from the boss at the origin are 7, about 7.07 and 7, all within 10, then
  // about 56.6, which is out of reach. Height does not count here.
  const Case cases[] = {
      {{7, 6, 0}, true},
      {{-5, 6, -5}, true},
      {{0, 6, 7}, true},
      {{40, 6, 40}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heli.x);
    W w;
    w.Load(W::SceneOf({W::Ground(), W::Helicopter(c.heli, 0), W::Place("Boss", "Boss", {0, 0, 0})}));
    BossAI& ai = w.Get<BossAI>("Boss");
    SceneObject& boss = w.Object("Boss");
    const glm::vec3 start = boss.Position();
    w.Seconds(3);
    EXPECT_LT(glm::length(glm::vec2(boss.Position().x - start.x, boss.Position().z - start.z)), 0.05f);
    if (c.turns) {
      EXPECT_NEAR(glm::length(ai.Direction()), BossAI::AimLength, 1e-4f);
      const glm::vec2 toHeli = glm::normalize(glm::vec2(c.heli.x, c.heli.z));
      const glm::vec2 facing = glm::normalize(glm::vec2(boss.Forward().x, boss.Forward().z));
      // The boss stands at the origin, so the helicopter's x and z are already the direction to
      // it. A dot product above 0.99 allows an error of about 8 degrees.
      EXPECT_GT(glm::dot(toHeli, facing), 0.99f);
    } else {
      EXPECT_EQ(ai.Direction(), glm::vec2(0));
      EXPECT_GT(boss.Forward().z, 0.999f);
    }
  }
}

TEST(FieldOfViewTest, TheConeIsShownOnlyDuringAnAttackAndRedrawnAfterEveryFrameOfIt) {
  for (const char* kind : {"Walker", "Boss"}) {
    SCOPED_TRACE(kind);
    W w;
    json overrides = json::object();
    json objects = {W::Ground(), W::Helicopter({0, 5, 5}, 0)};
    if (std::string(kind) == "Walker") {
      objects.push_back(W::Waypoint("wp", {0, 0, 0}));
      overrides = {{"EnemyAI", {{"fields", {{"_waypoints", {"#wp"}}}}}}};
    }
    objects.push_back(W::Place(kind, kind, {0, 0, 0}, 0, "#heli", overrides));
    w.Load(W::SceneOf(objects));
    SceneObject& sensor = *w.Object(kind).FindChild("Sensor");
    FieldOfView& fov = *sensor.GetComponent<FieldOfView>();
    auto& heli = w.Get<HelicopterStandIn>("Helicopter");
    // Zero stands for "no mesh yet", so the comparisons below also hold before the first attack
    // has built one.
    auto version = [&fov] { return fov.ViewMesh() ? fov.ViewMesh()->Version() : 0ull; };
    int shownFrames = 0, attacks = 0;
    bool wasShown = false;
    while (w.Time() < 9) {
      const auto before = version();
      w.Frames(1);
      const bool shown = sensor.ActiveSelf();
      if (shown) {
        ++shownFrames;
        ASSERT_NE(fov.ViewMesh(), nullptr);
        EXPECT_EQ(fov.ViewMesh()->Name(), "View Mesh");
        EXPECT_GT(version(), before) << "not redrawn at " << w.Time();
        EXPECT_GT(fov.ViewMesh()->VertexCount(), 2);
      } else {
        // This also covers the frame in which the cone is switched off: the mesh must not be
        // redrawn in it.
        EXPECT_EQ(version(), before) << "redrawn while hidden at " << w.Time();
      }
      // An attack is counted when the cone disappears, so one still under way when the loop ends
      // is left out. The hit count below must match, which means such an attack may not have hurt
      // the helicopter yet.
      if (wasShown && !shown) ++attacks;
      wasShown = shown;
    }
    EXPECT_GE(attacks, 2);
    EXPECT_GT(shownFrames, 0);
    EXPECT_EQ(static_cast<int>(heli.hits.size()), attacks);
    // A death in the middle of a swing hides the cone too.
    while (!sensor.ActiveSelf() && w.Time() < 20) w.Frames(1);
    ASSERT_TRUE(sensor.ActiveSelf());
    w.Get<Monster>(kind).TakeDamage(1000, DamageSource::Player);
    // No frame runs between the blow and this check, so the cone has to be hidden within
    // TakeDamage itself, not on the next update.
    EXPECT_FALSE(sensor.ActiveSelf());
    const auto afterDeath = version();
    w.Seconds(2);
    EXPECT_EQ(version(), afterDeath);
  }
}

}  // namespace
}  // namespace skyrend::testing
