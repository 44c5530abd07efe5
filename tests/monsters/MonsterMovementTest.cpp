// How a monster's body follows its input: the speed easing, what a dead monster, a zero direction and a
// speed factor do, and the order that lets the slowing patch reach the physics steps. Also what the
// animation keeps after death and after victory, and the aim the AIs hold while an attack plays.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "../world/ArenaScene.h"
#include "core/DamageSource.h"
#include "core/IInput.h"
#include "monsters/BossAI.h"
#include "monsters/EnemyAI.h"
#include "monsters/Monster.h"
#include "monsters/MonsterAnimation.h"
#include "monsters/MonsterMovement.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorStateMachine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Behaviour.h"

namespace skyrend::testing {
namespace {

constexpr float Step = 0.02f;  // one physics step a frame

// Steers a monster in place of its AI.
class DriveInput : public Behaviour, public IInput {
 public:
  SKYREND_COMPONENT_NAME(DriveInput)
  Event<>& AbilityUsed() override { return _ability; }
  Event<>& PropThrowed() override { return _prop; }
  glm::vec2 Direction() const override { return direction; }
  void Lock() override {}
  glm::vec2 direction{0.0f};

 private:
  Event<> _ability, _prop;
};

// Writes a speed factor on the movement at a chosen moment of every frame: in the frame update (after the
// movement's own reset there) or after the frame (before or after the movement's reset there).
class FactorWriter : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(FactorWriter)
  enum class When { FrameUpdate, AfterFrameBeforeReset, AfterFrameAfterReset };
  MonsterMovement* movement = nullptr;
  When when = When::FrameUpdate;
  float factor = 0.5f;
  int ExecutionOrder() const override { return when == When::AfterFrameBeforeReset ? -100 : 100; }

 private:
  void OnFrame(float) override {
    if (when == When::FrameUpdate) movement->ApplySpeedFactor(factor);
  }
  void OnAfterFrame(float) override {
    if (when != When::FrameUpdate) movement->ApplySpeedFactor(factor);
  }
};

// A walker standing on its own waypoint, steered by a DriveInput instead of its AI.
class Rig {
 public:
  explicit Rig(nlohmann::json extra = nlohmann::json::array()) {
    nlohmann::json objects = {MonsterWorld::Ground(), FarHelicopter(), WaypointFor("Walker", {0, 0, 0}),
                              StandingWalker("Walker", {0, 0, 0})};
    for (auto& o : extra) objects.push_back(o);
    w.Load(MonsterWorld::SceneOf(objects));
    drive = w.world->CreateObject("Drive").AddComponent<DriveInput>();
    Movement().Initialize(*drive);
  }
  MonsterMovement& Movement() const { return w.Get<MonsterMovement>("Walker"); }
  Monster& TheMonster() const { return w.Get<Monster>("Walker"); }
  glm::vec3 Position() const { return w.Object("Walker").Position(); }
  float TopSpeed() const { return TheMonster().MovementSpeed(); }
  const AnimatorStateMachine& Machine() const { return w.Get<Animator>("Walker").Machine(); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) w.world->Frame(Step);
  }

  MonsterWorld w;
  DriveInput* drive = nullptr;
};

TEST(MonsterMovementTest, TheSpeedEasesUpByATenthOfTheGapPerStepToTheTopSpeed) {
  Rig r;
  r.drive->direction = {1, 0};
  r.Steps(1);
  // One 0.02 s step closes 0.02 x 5 of the gap from rest.
  EXPECT_NEAR(r.Movement().CurrentSpeed(), r.TopSpeed() * 0.1f, 1e-4f);
  r.Steps(1);
  EXPECT_NEAR(r.Movement().CurrentSpeed(), r.TopSpeed() * (1 - 0.9f * 0.9f), 1e-4f);
  r.Steps(150);
  EXPECT_NEAR(r.Movement().CurrentSpeed(), r.TopSpeed(), 1e-3f);
  const glm::vec3 before = r.Position();
  r.Steps(50);
  EXPECT_NEAR(r.Position().x - before.x, r.TopSpeed() * 1.0f, 0.05f) << "a second at top speed";
  EXPECT_NEAR(r.Position().z, before.z, 1e-3f);
}

TEST(MonsterMovementTest, WhatLeavesTheBodyAndTheSpeedAlone) {
  struct Case {
    const char* what;
    bool dies;  // killed once it is at speed
    glm::vec2 then;
  };
  const Case cases[] = {
      {"a dead monster given a direction", true, {1, 0}},
      {"a living monster given no direction", false, {0, 0}},
      {"a direction below the engine's equality", false, {1e-6f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig r;
    r.drive->direction = {0, 1};
    r.Steps(30);
    const float speed = r.Movement().CurrentSpeed();
    ASSERT_GT(speed, 0.5f);
    if (c.dies) r.TheMonster().TakeDamage(1000, DamageSource::Other);
    r.drive->direction = c.then;
    r.Steps(2);  // the last requested move of the body lands in the step after it
    const glm::vec3 at = r.Position();
    const glm::quat facing = r.w.Object("Walker").Rotation();
    r.Steps(60);
    // On the ground only: a dead walker's body sinks once its death animation says so.
    const glm::vec3 moved = r.Position() - at;
    EXPECT_NEAR(glm::length(glm::vec2(moved.x, moved.z)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::abs(glm::dot(r.w.Object("Walker").Rotation(), facing)), 1.0f, 1e-5f) << "no turn";
    // The speed keeps what it had, so a restart resumes it.
    EXPECT_FLOAT_EQ(r.Movement().CurrentSpeed(), speed);
  }
}

TEST(MonsterMovementTest, ASpeedFactorReachesThePhysicsStepsOnlyWhenWrittenAfterTheReset) {
  struct Case {
    FactorWriter::When when;
    bool slows;
  };
  const Case cases[] = {
      {FactorWriter::When::FrameUpdate, false},            // undone after the frame
      {FactorWriter::When::AfterFrameBeforeReset, false},  // undone by the reset that follows it
      {FactorWriter::When::AfterFrameAfterReset, true},    // the slowing patch's moment
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.when));
    Rig r;
    FactorWriter& writer = *r.w.world->CreateObject("Writer").AddComponent<FactorWriter>();
    writer.movement = &r.Movement();
    writer.when = c.when;
    r.drive->direction = {1, 0};
    r.Steps(200);
    EXPECT_NEAR(r.Movement().CurrentSpeed(), r.TopSpeed() * (c.slows ? writer.factor : 1.0f), 1e-2f);
  }
}

TEST(MonsterMovementTest, TheSlowingPatchReachesTheStepsOfTheNextFrame) {
  Rig r(nlohmann::json::array(
      {PlaceWorld("SlowDown", "Patch", {0, 0, 0}, {{"SlowDown", {{"fields", {{"_damage", 0}}}}}})}));
  // Ten times the template's size, so the walker stays inside while it runs.
  r.w.Object("Patch").SetLocalScale(glm::vec3(10, 1, 10));
  r.drive->direction = {1, 0};
  r.Steps(150);
  ASSERT_LT(r.Position().x, 15.0f) << "still inside the patch";
  EXPECT_NEAR(r.Movement().CurrentSpeed(), r.TopSpeed() * 0.7f, 1e-2f);
  const float x = r.Position().x;
  r.Steps(50);
  EXPECT_NEAR(r.Position().x - x, r.TopSpeed() * 0.7f, 0.05f);
}

TEST(MonsterAnimationStateTest, ADeadMonsterKeepsItsLastSpeedParameter) {
  Rig r;
  r.drive->direction = {1, 0};
  r.Steps(100);
  const float walking = r.Machine().GetFloat("Speed");
  ASSERT_GT(walking, 0.5f * r.TopSpeed());
  r.TheMonster().TakeDamage(1000, DamageSource::Other);
  r.Steps(60);
  EXPECT_FLOAT_EQ(r.Machine().GetFloat("Speed"), walking) << "not driven to 0 after death";
  EXPECT_FALSE(r.Machine().GetBool("Alive"));
}

TEST(MonsterAnimationStateTest, AfterVictoryTheFlagsAndTheWalkNoLongerReachTheStateMachine) {
  Rig r;
  MonsterAnimation& animation = r.w.Get<MonsterAnimation>("Walker");
  r.Steps(2);
  ASSERT_FALSE(r.Machine().GetBool("Attack"));
  ASSERT_TRUE(r.Machine().GetBool("Alive"));
  animation.ActivateWinAnimation(true);
  EXPECT_TRUE(r.Machine().GetBool("Once"));
  animation.IsThrowing = true;
  animation.IsAttacking = true;
  animation.IsAlive = false;
  r.drive->direction = {1, 0};
  r.Steps(60);
  ASSERT_GT(r.Position().x, 1.0f) << "the walker did walk";
  EXPECT_FALSE(r.Machine().GetBool("Attack"));
  EXPECT_TRUE(r.Machine().GetBool("Alive"));
  EXPECT_FLOAT_EQ(r.Machine().GetFloat("Speed"), 0.0f);
}

// The helicopter hovers over the monster's reach on one side, then moves round to the other while the
// attack plays: the aim stays where it was until the attack is over.
TEST(AimWhileAttackingTest, TheAimIsFrozenForTheWholeAttackThenFollowsAgain) {
  struct Case {
    const char* kind;
    nlohmann::json overrides;
  };
  const Case cases[] = {
      {"Walker", {{"EnemyAI", {{"fields", {{"_waypoints", {"#wp"}}}}}}}},
      {"Boss", nlohmann::json::object()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    MonsterWorld w;
    w.Load(
        MonsterWorld::SceneOf({MonsterWorld::Ground(), MonsterWorld::Helicopter({2, 4, 2}, 4),
                               MonsterWorld::Waypoint("wp", {0, 0, 0}),
                               MonsterWorld::Place(c.kind, "Monster", {0, 0, 0}, 0, "#heli", c.overrides)}));
    Monster& monster = w.Get<Monster>("Monster");
    IInput* ai = w.Object("Monster").GetComponent<EnemyAI>();
    if (!ai) ai = w.Object("Monster").GetComponent<BossAI>();
    ASSERT_NE(ai, nullptr);
    while (w.Time() < 10 && !monster.Attacking()) w.Frames(1);
    ASSERT_TRUE(monster.Attacking());
    const glm::vec2 frozen = ai->Direction();
    ASSERT_GT(glm::length(frozen), 0.0f);
    // Round to the far side, still in reach.
    w.Object("Helicopter").SetPosition({-2, 4, -2});
    int attackingFrames = 0;
    while (monster.Attacking() && w.Time() < 20) {
      w.Frames(1);
      if (!monster.Attacking()) break;
      ++attackingFrames;
      ASSERT_EQ(ai->Direction(), frozen) << "after " << attackingFrames << " frames of the attack";
    }
    ASSERT_GT(attackingFrames, 10);
    w.Seconds(0.5f);
    if (!monster.Attacking()) {
      EXPECT_LT(glm::dot(ai->Direction(), frozen), 0.0f) << "turned towards the far side";
    }
  }
}

}  // namespace
}  // namespace skyrend::testing
