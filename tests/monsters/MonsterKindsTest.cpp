/*
 * Checks each kind of monster in a small loaded world: patrols and waypoints, the boat's circling,
 * what the view cone sees, the thrower's rocks and the spawner's countdown. Patrol, boat and
 * spawner tests keep the helicopter far off so that no attack disturbs them, while the thrower
 * fixture puts it within reach. The rock tests follow one object from hand to throw or drop, then
 * to the pool and back, and so depend on waits longer than the drop delay and the rock's lifetime.
 * Cone tests place the sensor by hand and query it directly, without running frames.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>
#include <set>
#include <stdexcept>

#include "MonsterWorld.h"
#include "monsters/BoatAI.h"
#include "monsters/EnemyAI.h"
#include "monsters/FieldOfView.h"
#include "monsters/Monster.h"
#include "monsters/MonsterAttackThrowing.h"
#include "monsters/MonsterSpawner.h"
#include "monsters/ProjectileLifetime.h"
#include "platform/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/TemplatePool.h"
#include "platform/ui/TextLabel.h"

namespace skyrend::testing {
namespace {

using nlohmann::json;
using W = MonsterWorld;

// Builds the override that W::Place takes: ids "a" and "b" become the references "#a" and "#b" in
// the _waypoints field of EnemyAI. Starting from json::array() keeps an empty list an array
// instead of null.
json Waypoints(std::initializer_list<const char*> ids) {
  json list = json::array();
  for (const char* id : ids) list.push_back(std::string("#") + id);
  return {{"EnemyAI", {{"fields", {{"_waypoints", list}}}}}};
}

TEST(EnemyAITest, TwoWaypointsBecomeFourteenEvenlyOnBothLegs) {
  W w;
  w.Load(W::SceneOf({W::Ground(), W::Helicopter({80, 6, 80}, 0), W::Waypoint("a", {0, 0, 0}),
                     W::Waypoint("b", {8, 0, 0}),
                     W::Place("Walker", "Walker", {0, 0, 0}, 0, "#heli", Waypoints({"a", "b"}))}));
  const auto& points = w.Get<EnemyAI>("Walker").Waypoints();
  ASSERT_EQ(points.size(), 14u);
  // Each leg gives seven points an eighth of its length apart, starting with its own waypoint: 0
  // to 6 on the way out, 8 down to 2 on the way back. The last eighth is left without a point, so
  // 7 and 1 are missing.
  const float expected[] = {0, 1, 2, 3, 4, 5, 6, 8, 7, 6, 5, 4, 3, 2};
  for (size_t i = 0; i < 14; ++i) EXPECT_NEAR(points[i]->Position().x, expected[i], 1e-4f) << i;
}

TEST(EnemyAITest, AWaypointExactlyOneAwayCountsAsReached) {
  W w;
  w.Load(W::SceneOf({W::Ground(), W::Helicopter({80, 6, 80}, 0), W::Waypoint("a", {1, 0, 0}),
                     W::Place("Walker", "Walker", {0, 0, 0}, 0, "#heli", Waypoints({"a"}))}));
  EnemyAI& ai = w.Get<EnemyAI>("Walker");
  w.Get<Monster>("Walker").Owner().SetPosition({0, 0, 0});
  // A frame of zero length lets the AI decide without the body moving, so the distance to the
  // waypoint stays exactly 1. Any real step could shorten it and hide the edge case.
  w.world->Frame(0);
  EXPECT_EQ(ai.CurrentWaypoint(), 1);
  EXPECT_NEAR(glm::length(ai.Direction()), 1.0f, 1e-5f);
}

TEST(EnemyAITest, WithoutWaypointsTheMonsterStandsStillWithOneWarning) {
  // Declared before the world, so it is there when the world loads and is destroyed after it.
  LogCapture log;
  W w;
  w.Load(W::SceneOf({W::Ground(), W::Helicopter({80, 6, 80}, 0)}));
  w.Spawn("Walker", "Walker", {3, 0, 3});
  w.Seconds(2);
  const glm::vec3 p = w.Object("Walker").Position();
  EXPECT_NEAR(p.x, 3, 1e-3f);
  EXPECT_NEAR(p.z, 3, 1e-3f);
  int warnings = 0;
  for (auto& line : log.Lines())
    if (line.text.find("'Walker' has no waypoints") != std::string::npos) ++warnings;
  // Two seconds of frames pass after the spawn, so a count of one shows that the warning is not
  // repeated on each update.
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(EnemyAITest, APatrolGoesRoundItsLoop) {
  W w;
  w.Load(W::SceneOf({W::Ground(), W::Helicopter({80, 6, 80}, 0), W::Waypoint("a", {0, 0, 0}),
                     W::Waypoint("b", {10, 0, 0}),
                     W::Place("Walker", "Walker", {0, 0, 0}, 0, "#heli", Waypoints({"a", "b"}))}));
  bool reachedB = false, backAtA = false;
  for (int i = 0; i < 60 * 12; ++i) {
    w.Frames(1);
    const float x = w.Object("Walker").Position().x;
    reachedB = reachedB || x > 9.0f;
    // The walker starts at x = 0, which is already below 1, so the return counts only once the far
    // end has been reached.
    backAtA = backAtA || (reachedB && x < 1.0f);
  }
  EXPECT_TRUE(reachedB);
  EXPECT_TRUE(backAtA);
}

TEST(BoatAITest, CirclesCounterClockwiseAndResumesWithItsHeading) {
  W w;
  w.Load(W::SceneOf({W::Ground(), W::Helicopter({80, 6, 80}, 0), W::Place("Boat", "Boat", {0, 0, 0})}));
  BoatAI& ai = w.Get<BoatAI>("Boat");
  w.Seconds(1);
  const float t = ai.SailingTime();
  // The heading is an angle of half the sailing time, in radians, with the vector's y standing for
  // world Z. A full circle therefore takes 4 pi, about 12.6 seconds.
  EXPECT_NEAR(ai.Direction().x, std::cos(t / 2), 1e-5f);
  EXPECT_NEAR(ai.Direction().y, std::sin(t / 2), 1e-5f);
  EXPECT_GT(ai.Direction().y, 0);  // turning from +X towards +Z
  // The helicopter comes within reach: the boat stops, keeping its heading.
  w.Object("Helicopter").SetPosition(w.Object("Boat").Position() + glm::vec3(0, 6, 0));
  w.Frames(10);
  EXPECT_EQ(ai.Direction(), glm::vec2(0));
  const float stoppedAt = ai.SailingTime();
  w.Object("Helicopter").SetPosition({80, 6, 80});
  w.Frames(1);
  // One frame after the helicopter leaves, the time is the held value plus one frame. It goes on
  // from there and does not restart at zero, so the boat takes up its old heading.
  EXPECT_NEAR(ai.SailingTime(), stoppedAt + W::FrameTime, 1e-5f);
}

TEST(FieldOfViewTest, TheConeMissesAtExactlyHalfItsAngleAndBehindAnObstacle) {
  struct Case {
    glm::vec3 heli;
    bool wall;
    bool seen;
  };
  const Case cases[] = {
      {{0, 1.2f, 5}, false, true},   // straight ahead
      {{5, 1.2f, 0}, false, false},  // exactly 90 degrees off a 180 degree cone
      {{5, 1.2f, 0.1f}, false, true},
      {{0, 1.2f, 5}, true, false},  // behind a wall
  };
  for (const Case& c : cases) {
    W w;
    json objects = {W::Ground(), W::Helicopter(c.heli, 0), W::Waypoint("wp", {0, 0, 0}),
                    W::Place("Walker", "Walker", {0, 0, 0}, 0, "#heli", Waypoints({"wp"}))};
    if (c.wall)
      objects.push_back({{"name", "Wall"},
                         {"transform", {{"position", {0, 1, 3}}, {"scale", {4, 3, 0.5}}}},
                         {"components", {{{"type", "BoxCollider"}}}}});
    w.Load(W::SceneOf(objects));
    FieldOfView& fov = *w.Object("Walker").FindChild("Sensor")->GetComponent<FieldOfView>();
    // Sensor and helicopter are at the same height, 1.2, so the angles are purely horizontal. From
    // here (5, 0) is exactly 90 degrees off +Z, half the cone, and is missed; (5, 0.1) is about
    // 88.9 degrees off and is seen.
    fov.Owner().SetPosition({0, 1.2f, 0});
    fov.viewAngle = 180;
    fov.viewRadius = 8;
    int sighted = 0;
    fov.SightedTarget.Subscribe(&sighted, [&sighted](SceneObject&) { ++sighted; });
    IHelicopterTarget* found = nullptr;
    EXPECT_EQ(fov.TryFindVisibleTarget(found), c.seen) << c.heli.x << " wall " << c.wall;
    // The event must agree with the return value: once for a sighting, not at all for a miss.
    EXPECT_EQ(sighted, c.seen ? 1 : 0);
  }
}

TEST(FieldOfViewTest, EveryColliderInReachIsLookedAtAndOneAtTheSensorItselfIsSeen) {
  struct Case {
    const char* what;
    int decoys;  // target-layer colliders without a helicopter, behind the sensor and met first
    glm::vec3 heli;
  };
  const Case cases[] = {
      {"ahead, past a crowd bigger than any first batch", 150, {0, 1.2f, 5}},
      {"right at the sensor", 0, {0, 1.2f, 0}},
      {"right at the sensor, past a crowd", 70, {0, 1.2f, 0}},
  };
  for (const Case& c : cases) {
    W w;
    json objects = {W::Ground()};
    // With 150 decoys x runs from -3 to 2.96 at z = -2, so the farthest is about 3.6 from the
    // sensor. They lie inside the radius of 8 and on the target layer, but behind the cone, so the
    // search has to get past them to reach the helicopter.
    for (int i = 0; i < c.decoys; ++i)
      objects.push_back({{"name", "Decoy"},
                         {"layer", "Helicopter"},
                         {"transform", {{"position", {-3.0f + 0.04f * static_cast<float>(i), 1.2f, -2}}}},
                         {"components", {{{"type", "SphereCollider"}, {"fields", {{"radius", 0.1}}}}}}});
    objects.push_back(W::Helicopter(c.heli, 0));
    objects.push_back(W::Waypoint("wp", {0, 0, 0}));
    objects.push_back(W::Place("Walker", "Walker", {0, 0, 0}, 0, "#heli", Waypoints({"wp"})));
    w.Load(W::SceneOf(objects));
    FieldOfView& fov = *w.Object("Walker").FindChild("Sensor")->GetComponent<FieldOfView>();
    fov.Owner().SetPosition({0, 1.2f, 0});
    fov.viewAngle = 90;
    // In the cases right at the sensor the offset to the helicopter is zero and gives no direction
    // to measure an angle from; it must still count as seen.
    fov.viewRadius = 8;
    IHelicopterTarget* found = nullptr;
    EXPECT_TRUE(fov.TryFindVisibleTarget(found)) << c.what;
    EXPECT_NE(found, nullptr) << c.what;
    ASSERT_EQ(fov.VisibleTargets().size(), 1u) << c.what;  // the decoys stand outside the cone
    EXPECT_EQ(fov.VisibleTargets()[0], &w.Object("Helicopter")) << c.what;
  }
}

// A thrower on its own waypoint, with the helicopter 6 ahead and 5 up, which is near enough for it
// to attack. GoogleTest constructs the fixture anew for each test, so each starts with a fresh
// world at the same point.
class ThrowerTest : public ::testing::Test {
 protected:
  ThrowerTest() {
    w.Load(W::SceneOf({W::Ground(), W::Helicopter({0, 5, 6}, 0), W::Waypoint("wp", {0, 0, 0}),
                       W::Place("Thrower", "Thrower", {0, 0, 0}, 0, "#heli", Waypoints({"wp"}))}));
  }
  W w;
};

TEST_F(ThrowerTest, DamageLandsAThirdOfASecondAfterTheThrowAndTheHandIsRefilled) {
  auto& attack = w.Get<MonsterAttackThrowing>("Thrower");
  auto& heli = w.Get<HelicopterStandIn>("Helicopter");
  Rigidbody* held = attack.Projectile();
  ASSERT_NE(held, nullptr);
  double thrownAt = -1;
  while (w.Time() < 8 && heli.hits.empty()) {
    w.Frames(1);
    // The throw is recognised by the rock losing its parent while the attack still reports it as
    // its projectile. Once the hand is refilled, Projectile() returns another rock and this test
    // no longer matches.
    if (thrownAt < 0 && attack.Projectile() == held && !held->Owner().Parent()) thrownAt = w.Time();
  }
  ASSERT_FALSE(heli.hits.empty());
  ASSERT_GT(thrownAt, 0);
  EXPECT_NEAR(heli.hits[0].time - thrownAt, MonsterAttackThrowing::HitDelay, 0.04);
  EXPECT_FLOAT_EQ(heli.hits[0].damage, 0.75f);
  ASSERT_NE(attack.Projectile(), nullptr);
  // The loop stopped at the first hit, so the refill must already have happened by the time the
  // damage lands.
  EXPECT_NE(attack.Projectile(), held);
  EXPECT_NE(attack.Projectile()->Owner().Parent(), nullptr);
}

TEST_F(ThrowerTest, OneHandWatcherHowEverManyAttacksAndThrownRocksExpire) {
  auto& attack = w.Get<MonsterAttackThrowing>("Thrower");
  auto& heli = w.Get<HelicopterStandIn>("Helicopter");
  const int routinesAtStart = w.world->Routines().RunningCount();
  int most = routinesAtStart;
  for (int i = 0; i < 60 * 40; ++i) {
    w.Frames(1);
    // The peak is sampled after each of the 2400 frames, so a routine that runs only for a while
    // in mid-test is caught as well.
    most = std::max(most, w.world->Routines().RunningCount());
  }
  EXPECT_GE(heli.hits.size(), 6u);
  EXPECT_TRUE(attack.IsWatching());
  // The watcher and nothing else: the hit after a throw is a delayed call, which allocates nothing.
  EXPECT_LE(most, routinesAtStart + 1);
  // A held rock is a child of the hand and a pooled one is inactive, so neither is counted; what
  // remains are thrown or dropped rocks still lying about.
  int rocks = 0;
  for (SceneObject* o : w.world->ActiveScene().RootObjects())
    rocks += o->Name() == "ThrowerRock" && o->ActiveSelf();
  EXPECT_LE(rocks, 2);  // only the last few seconds' throws are still about
}

// The pool is asked by template, so the tests need the very one the thrower uses, and loading it
// through the same asset cache gives that. Failure is thrown because GoogleTest's ASSERT macros
// work only in functions returning void.
const ContentTemplate& RockTemplate(W& w) {
  ContentProblems problems;
  auto rock = w.content->Assets().LoadTemplate("templates/monsters/ThrowerRock.template.json", problems);
  if (!rock) throw std::runtime_error("the rock template did not load");
  return *rock;  // the asset cache keeps it
}

TEST_F(ThrowerTest, ThrownRocksGoBackToThePoolAndComeBackAsFreshOnes) {
  auto& attack = w.Get<MonsterAttackThrowing>("Thrower");
  auto& heli = w.Get<HelicopterStandIn>("Helicopter");
  SceneObject& hand = w.Object("ThrowPoint");
  // Counts distinct rocks by id, while refills counts each change of the rock in hand. The gap
  // between the two numbers is what proves reuse.
  std::set<std::pair<std::uint32_t, std::uint32_t>> rocksSeen;
  Rigidbody* last = nullptr;
  int refills = 0;
  while (w.Time() < 40) {
    w.Frames(1);
    Rigidbody* held = attack.Projectile();
    if (!held || held == last) continue;
    last = held;
    ++refills;
    rocksSeen.insert({held->Owner().Id().index, held->Owner().Id().generation});
    SCOPED_TRACE(::testing::Message() << "refill " << refills << " at " << w.Time() << " s");
    // A reused rock has flown and fallen before, so its parent, physics mode, speeds, scale and
    // age must all be put back before it is held again. One left unreset would slip out of the
    // hand or expire too early.
    EXPECT_EQ(held->Owner().Parent(), &hand);
    EXPECT_TRUE(held->Owner().ActiveInHierarchy());
    EXPECT_TRUE(held->IsKinematic());
    EXPECT_FALSE(held->UseGravity());
    EXPECT_EQ(held->Velocity(), glm::vec3(0));
    EXPECT_EQ(held->AngularVelocity(), glm::vec3(0));
    EXPECT_EQ(held->Owner().LocalScale(), glm::vec3(1));
    EXPECT_LE(held->Owner().GetComponent<ProjectileLifetime>()->Age(), 0.0f) << "a held rock does not age";
  }
  EXPECT_GE(heli.hits.size(), 6u);
  EXPECT_GE(refills, 6);
  // One in the hand and at most the two thrown in the last four seconds: every other refill reused one.
  EXPECT_LE(rocksSeen.size(), 3u);
  EXPECT_LE(w.world->System<TemplatePool>().HeldCount(RockTemplate(w)), 3);
}

TEST_F(ThrowerTest, AfterDeathTheWatcherRefillsTheHandOnceTheDroppedRockIsPutAway) {
  auto& attack = w.Get<MonsterAttackThrowing>("Thrower");
  while (!attack.IsWatching() && w.Time() < 8) w.Frames(1);
  // The watcher must already be running at the moment of death, because it is what refills the
  // hand later. A thrower that has never attacked has none, and its hand stays empty, as the pool
  // test further down shows.
  ASSERT_TRUE(attack.IsWatching());
  w.Get<Monster>("Thrower").TakeDamage(100, DamageSource::Player);
  Rigidbody* dropped = attack.Projectile();
  ASSERT_NE(dropped, nullptr);
  w.Seconds(MonsterAttackThrowing::DropDelayAfterReset + 0.1f);
  EXPECT_EQ(dropped->Owner().Parent(), nullptr);
  // A held rock does not age, so its lifetime starts at the drop. About 0.1 s of it went by in the
  // wait above, which leaves the watcher that long to notice the loss and refill.
  w.Seconds(dropped->Owner().GetComponent<ProjectileLifetime>()->Lifetime());
  Rigidbody* refilled = attack.Projectile();
  ASSERT_NE(refilled, nullptr) << "the put-away rock counts as gone, as a destroyed one would";
  EXPECT_EQ(refilled->Owner().Parent(), &w.Object("ThrowPoint"));
  EXPECT_TRUE(refilled->IsKinematic());
}

TEST(ThrowerPoolTest, ARockPutAwayIsNoLongerTheThrowersEvenOnceThePoolHandsItOn) {
  W w;
  // The helicopter is far off: the thrower only dies, drops its rock and sees it put away.
  w.Load(W::SceneOf({W::Ground(), W::Helicopter({0, 5, 80}, 0), W::Waypoint("wp", {0, 0, 0}),
                     W::Place("Thrower", "Thrower", {0, 0, 0}, 0, "#heli", Waypoints({"wp"}))}));
  auto& attack = w.Get<MonsterAttackThrowing>("Thrower");
  w.Frames(2);
  w.Get<Monster>("Thrower").TakeDamage(100, DamageSource::Player);
  Rigidbody* dropped = attack.Projectile();
  ASSERT_NE(dropped, nullptr);
  w.Seconds(MonsterAttackThrowing::DropDelayAfterReset + 0.1f);
  ASSERT_EQ(dropped->Owner().Parent(), nullptr);
  w.Seconds(dropped->Owner().GetComponent<ProjectileLifetime>()->Lifetime());
  // The object still exists, inactive in the pool, yet the thrower must no longer report it. No
  // refill follows because this thrower never attacked.
  EXPECT_EQ(attack.Projectile(), nullptr);
  EXPECT_FALSE(dropped->Owner().ActiveSelf());

  // Someone else takes the same object from the pool; the thrower must leave it alone.
  SceneObject& otherHand = w.world->CreateObject("OtherHand");
  // The pool has one put-away rock of this template and must hand out that same object. In glm's
  // quaternion constructor w comes first, so (1, 0, 0, 0) is no rotation.
  SceneObject& taken =
      w.world->System<TemplatePool>().Acquire(RockTemplate(w), {}, glm::quat(1, 0, 0, 0), &otherHand);
  ASSERT_EQ(&taken, &dropped->Owner());
  // Holds the rock as a new owner would. If the thrower still acted on it, the rock would lose
  // this state or its new parent.
  dropped->SetKinematic(true);
  EXPECT_EQ(attack.Projectile(), nullptr);
  attack.Hit(0.0f);
  attack.Reset();
  // Reset drops the held rock only after a delay, so the wait has to outlast it before the checks
  // below mean anything.
  w.Seconds(MonsterAttackThrowing::DropDelayAfterReset + 0.1f);
  EXPECT_EQ(taken.Parent(), &otherHand);
  EXPECT_TRUE(dropped->IsKinematic());
}

TEST_F(ThrowerTest, AfterDeathTheHeldRockDropsTwoSecondsLater) {
  auto& attack = w.Get<MonsterAttackThrowing>("Thrower");
  w.Frames(2);
  w.Get<Monster>("Thrower").TakeDamage(100, DamageSource::Player);
  Rigidbody* held = attack.Projectile();
  ASSERT_NE(held, nullptr);
  // The two waits bracket the two-second delay: still held at 1.9 s, free and without a parent at
  // 2.1 s.
  w.Seconds(1.9f);
  EXPECT_TRUE(held->IsKinematic());
  w.Seconds(0.2f);
  EXPECT_FALSE(held->IsKinematic());
  EXPECT_EQ(held->Owner().Parent(), nullptr);
}

TEST_F(ThrowerTest, AnAttackSwitchedOffBeforeTheDropKeepsItsRock) {
  auto& attack = w.Get<MonsterAttackThrowing>("Thrower");
  w.Frames(2);
  w.Get<Monster>("Thrower").TakeDamage(100, DamageSource::Player);
  Rigidbody* held = attack.Projectile();
  ASSERT_NE(held, nullptr);
  w.Seconds(1.0f);
  // Switched off one second after death, halfway to the drop. The wait then runs to three seconds,
  // well past the moment when the rock would have fallen.
  attack.SetEnabled(false);
  w.Seconds(2.0f);
  EXPECT_TRUE(held->IsKinematic());
  EXPECT_EQ(held->Owner().Parent(), &w.Object("ThrowPoint"));
}

TEST(ThrowerPoolTest, ADestroyedThrowerTakesItsHeldRockAndThePoolForgetsIt) {
  W w;
  w.Load(W::SceneOf({W::Ground(), W::Helicopter({0, 5, 80}, 0), W::Waypoint("wp", {0, 0, 0}),
                     W::Place("Thrower", "Thrower", {0, 0, 0}, 0, "#heli", Waypoints({"wp"}))}));
  TemplatePool& pool = w.world->System<TemplatePool>();
  // A Handle tests false once its object is destroyed, where a raw pointer would dangle, so it can
  // still be asked after the thrower is gone.
  Handle<Rigidbody> held = w.Get<MonsterAttackThrowing>("Thrower").Projectile();
  ASSERT_TRUE(held);
  // The rock is in the thrower's hand at this point, so HeldCount includes rocks handed out and
  // not just those waiting.
  EXPECT_EQ(pool.HeldCount(RockTemplate(w)), 1);
  w.world->Destroy(&w.Object("Thrower"));
  w.Frames(1);
  EXPECT_FALSE(held);
  EXPECT_EQ(pool.HeldCount(RockTemplate(w)), 0);
  // With the old rock destroyed the pool has nothing to reuse and must build a new one, not return
  // a dead entry.
  SceneObject& fresh = pool.Acquire(RockTemplate(w), {0, 1, 0}, glm::quat(1, 0, 0, 0));
  EXPECT_TRUE(fresh.ActiveInHierarchy());
  EXPECT_EQ(pool.HeldCount(RockTemplate(w)), 1);
}

TEST(MonsterSpawnerTest, CountsDownAndRevivesAtItsOrigin) {
  W w;
  w.Load(W::SceneOf({W::Ground(), W::Helicopter({80, 6, 80}, 0), W::Waypoint("wp", {10, 0, 10}),
                     W::SpawnerTimers(nlohmann::json::array({"#Spawner"})),
                     W::Spawner("Spawner", {10, 0, 10}, 0, 60, "walker",
                                W::Place("Walker", "walker", {0, 0, 0}, 0, "#heli", Waypoints({"wp"})))}));
  MonsterSpawner& spawner = w.Get<MonsterSpawner>("Spawner");
  Monster& monster = w.Get<Monster>("walker");
  ASSERT_NE(spawner.TimeText(), nullptr);
  w.Frames(2);
  EXPECT_FALSE(spawner.TimeText()->Owner().ActiveSelf());
  // Moves the walker 5 units from its spawner, so that finding it back at the origin proves it was
  // put there.
  monster.Owner().SetPosition({14, 0, 7});
  monster.TakeDamage(100, DamageSource::Player);
  w.Frames(1);
  EXPECT_TRUE(spawner.TimeText()->Owner().ActiveSelf());
  EXPECT_EQ(spawner.TimeText()->Text(), "1m ");
  w.Frames(1);
  // The full 60 seconds read as one minute. A frame later slightly less is left, the fraction is
  // dropped and the text becomes 59 seconds.
  EXPECT_EQ(spawner.TimeText()->Text(), "59s ");
  monster.TakeDamage(5, DamageSource::Player);  // more damage to the dead changes nothing
  w.Seconds(59.1f);
  EXPECT_EQ(spawner.TimeText()->Text(), "");  // the last second shows nothing
  EXPECT_FALSE(monster.IsAlive());
  // About 0.9 s was left after the wait above, so this second carries the countdown past its end.
  // The extra damage to the dead walker must not have restarted it.
  w.Seconds(1);
  EXPECT_TRUE(monster.IsAlive());
  EXPECT_FLOAT_EQ(monster.HP(), 1.0f);
  EXPECT_LT(glm::distance(monster.Owner().Position(), glm::vec3(10, 0, 10)), 0.1f);
  EXPECT_FALSE(spawner.TimeText()->Owner().ActiveSelf());
}

}  // namespace
}  // namespace skyrend::testing
