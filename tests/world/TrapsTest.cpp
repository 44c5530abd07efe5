/*
 * Checks three arena hazards: a barrel that explodes after a fuse, a patch that hurts at a steady
 * tick and spikes that strike in cycles. Most of it works by standing walkers in or out of reach,
 * running time and comparing the hit points they lose, or the moment they lose them, with what the
 * hazard's timing predicts. Settings that differ from the templates are passed as overrides when
 * the scene is loaded.
 */
#include <gtest/gtest.h>

#include "ArenaScene.h"
#include "monsters/Monster.h"
#include "platform/physics/SphereCollider.h"
#include "world/Barrel.h"
#include "world/SlowDown.h"
#include "world/Spikes.h"

namespace skyrend::testing {
namespace {

using nlohmann::json;

// HP is a share of the maximum, so a walker with a maximum of 100 and a share of 0.98 has 98
// points.
float HitPoints(const Monster& m) {
  return m.HP() * m.MaxHP();
}

TEST(BarrelTest, TheFuseLastsTheFlashesPlusTheDelayAndThenEveryMonsterColliderInRangeIsHurt) {
  struct Case {
    int ticks;
    float delay;
    float fuse;
  };
  // The expected fuse is the delay plus a tenth of a second per tick: 2 + 4 × 0.1 = 2.4 and 1 + 2
  // × 0.1 = 1.2. Without ticks the delay is not waited for either.
  const Case cases[] = {
      {4, 2, 2.4f},  // the defaults: four flashes, a quarter second apart
      {2, 1, 1.2f},
      {0, 2, 0.0f},  // no flash at all: the empty fuse burns out at once
  };
  for (const Case& c : cases) {
    MonsterWorld w;
    w.Load(MonsterWorld::SceneOf(
        {MonsterWorld::Ground(), FarHelicopter(), WaypointFor("Near", {1, 0, 0}),
         WaypointFor("Far", {8, 0, 0}), StandingWalker("Near", {1, 0, 0}), StandingWalker("Far", {8, 0, 0}),
         PlaceWorld("Barrel", "Barrel", {0, 0.6f, 0},
                    {{"Barrel",
                      {{"fields", {{"_ticks", c.ticks}, {"_explodeDelay", c.delay}, {"_damage", 2}}}}}})}));
    Monster& near = w.Get<Monster>("Near");
    Monster& far = w.Get<Monster>("Far");
    EXPECT_FLOAT_EQ(w.Get<Barrel>("Barrel").FuseSeconds(), c.fuse);
    // Negative means not exploded yet. The loop stops at the first frame without the barrel, or
    // after 400 frames, so a barrel that never goes off fails the test and does not hang it.
    double explodedAt = -1;
    for (int i = 0; i < 400 && explodedAt < 0; ++i) {
      w.Frames(1);
      // The barrel is removed from the world when it explodes, so its absence marks the moment.
      if (!w.world->FindObjectByName("Barrel")) explodedAt = w.Time();
    }
    ASSERT_GT(explodedAt, 0) << c.ticks;
    // The walker touches the barrel within its first frames; the fuse then runs its length.
    EXPECT_NEAR(explodedAt, c.fuse, 0.1) << c.ticks;
    // The damage is set to 2 above, so a single hit leaves 100 - 2 = 98.
    EXPECT_FLOAT_EQ(HitPoints(near), 98) << "one collider, one hit";
    EXPECT_FLOAT_EQ(HitPoints(far), 100) << "out of range";
    EXPECT_NE(w.world->FindObjectByName("BarrelExplosion"), nullptr);
  }
}

TEST(BarrelTest, AMonsterWithTwoCollidersInRangeIsHitTwice) {
  MonsterWorld w;
  w.Load(MonsterWorld::SceneOf({MonsterWorld::Ground(), FarHelicopter(), WaypointFor("Near", {1, 0, 0}),
                                StandingWalker("Near", {1, 0, 0}),
                                PlaceWorld("Barrel", "Barrel", {0, 0.6f, 0})}));
  // Added before the fuse has run out, so the blast finds both colliders.
  w.Object("Near").AddComponent<SphereCollider>()->SetRadius(0.3f);
  // Outlasts the default fuse of 2.4 s.
  w.Seconds(3);
  EXPECT_EQ(w.world->FindObjectByName("Barrel"), nullptr);
  // This barrel keeps the damage of its template, so the 2 points lost are two hits of one point,
  // one per collider.
  EXPECT_FLOAT_EQ(HitPoints(w.Get<Monster>("Near")), 98);
}

TEST(SlowDownTest, EachListingOfAMonsterTakesTheTickAndTheTicksAreThePatchs) {
  struct Case {
    bool secondCollider;
    int listings;
  };
  // The patch lists a monster once for each collider inside it, so a second collider doubles the
  // loss: 10 points over the ten ticks become 20.
  for (const Case& c : {Case{false, 1}, Case{true, 2}}) {
    MonsterWorld w;
    w.Load(
        MonsterWorld::SceneOf({MonsterWorld::Ground(), FarHelicopter(), WaypointFor("In", {0, 0, 0}),
                               StandingWalker("In", {0, 0, 0}), PlaceWorld("SlowDown", "Patch", {0, 0, 0})}));
    if (c.secondCollider) w.Object("In").AddComponent<SphereCollider>()->SetRadius(0.3f);
    w.Frames(3);
    SlowDown& patch = w.Get<SlowDown>("Patch");
    ASSERT_EQ(static_cast<int>(patch.Monsters().size()), c.listings);
    // Read after the first frames, so that a loss on first contact stays out of the sum. The
    // tolerance is one tick per listing, since the window may open at any point between two ticks.
    const float before = HitPoints(w.Get<Monster>("In"));
    // Ten ticks of 0.5 s, counted by the patch's own timer.
    w.Seconds(5);
    EXPECT_NEAR(before - HitPoints(w.Get<Monster>("In")), 10.0f * static_cast<float>(c.listings),
                1.0f * c.listings);
  }
}

TEST(SlowDownTest, ATickPeriodOfZeroOrLessIsRefusedInValidation) {
  for (float duration : {0.0f, -0.5f}) {
    MonsterWorld w;
    EXPECT_THROW(
        w.Load(MonsterWorld::SceneOf({PlaceWorld("SlowDown", "Patch", {0, 0, 0},
                                                 {{"SlowDown", {{"fields", {{"_duration", duration}}}}}})})),
        std::runtime_error)
        << duration;
  }
  // The same patch with its own period loads, which shows that the period was the reason for the
  // refusals above.
  MonsterWorld w;
  EXPECT_NO_THROW(w.Load(MonsterWorld::SceneOf({PlaceWorld("SlowDown", "Patch", {0, 0, 0})})));
}

TEST(SpikesTest, TheyStrikeEveryCycleWhileAMonsterStaysAndRestWhenNothingIsOnThem) {
  MonsterWorld w;
  w.Load(MonsterWorld::SceneOf({MonsterWorld::Ground(), FarHelicopter(), WaypointFor("On", {0, 0, 0}),
                                StandingWalker("On", {0, 0, 0}), PlaceWorld("Spikes", "Spikes", {0, 0, 0}),
                                PlaceWorld("Spikes", "Idle", {20, 0, 20})}));
  Monster& on = w.Get<Monster>("On");
  std::vector<double> strikes;
  float last = HitPoints(on);
  // Strikes fall at about 0.4, 2.0, 3.6 and 5.2 s. The next would come at 6.8 s, so 5.5 s holds
  // four with room on either side.
  for (int i = 0; i < static_cast<int>(5.5f / MonsterWorld::FrameTime); ++i) {
    w.Frames(1);
    // A strike is seen as a drop in hit points from one frame to the next.
    if (HitPoints(on) < last) strikes.push_back(w.Time());
    last = HitPoints(on);
  }
  // Out over 0.4 s, then hold, back and rest: one strike every 1.6 s.
  ASSERT_EQ(strikes.size(), 4u);
  EXPECT_NEAR(strikes[0], 0.4, 0.1);
  for (std::size_t i = 1; i < strikes.size(); ++i) EXPECT_NEAR(strikes[i] - strikes[i - 1], 1.6, 0.05);
  // Four strikes of one point each: 100 - 4 = 96.
  EXPECT_FLOAT_EQ(HitPoints(on), 96);
  // The second set stands at (20, 0, 20) with no walker on it, so its cycle must not be running.
  EXPECT_FALSE(w.Get<Spikes>("Idle").Cycling());
}

}  // namespace
}  // namespace skyrend::testing
