#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/Errors.h"
#include "platform/physics/PhysicsTestHelpers.h"
#include "platform/physics/PhysicsWorld.h"

namespace skyrend {
namespace {

using namespace testing_physics;

constexpr float kDt = 0.02f;

CharacterJointLimits Limits(float low, float high, float swing1, float swing2) {
  CharacterJointLimits l;
  l.lowTwist.angle = low;
  l.highTwist.angle = high;
  l.swing1.angle = swing1;
  l.swing2.angle = swing2;
  return l;
}

// A limb as a ragdoll has them: a capsule of length 1 whose end is jointed to a fixed point.
BodyId Limb(PhysicsWorld& world, glm::vec3 position, CapsuleAxis axis, float angularDrag) {
  BodyDesc d = Dynamic(position);
  d.angularDrag = angularDrag;
  const BodyId body = world.CreateBody(d);
  world.CreateCollider(OnBody(Capsule(position, 0.1f, 1.0f, axis), body));
  return body;
}

// A pendulum: a limb along +x from a fixed point at (0, 5, 0), starting level. The limb is the twist axis and
// z the swing axis, so falling under gravity is a swing about z.
struct Pendulum {
  PhysicsWorld world;
  BodyId ball;
  JointId joint;

  explicit Pendulum(float swing) {
    ball = Limb(world, {0.5f, 5, 0}, CapsuleAxis::X, 0.0f);
    CharacterJointDesc j;
    j.body = ball;
    j.anchor = {-0.5f, 0, 0};
    j.axis = {1, 0, 0};
    j.swingAxis = {0, 0, 1};
    j.limits = Limits(-10, 10, swing, swing);
    joint = world.CreateCharacterJoint(j);
  }
  // Degrees the arm hangs below level, and its length.
  float Drop() const {
    const glm::vec3 arm = world.BodyPosition(ball) - glm::vec3(0, 5, 0);
    return glm::degrees(std::atan2(-arm.y, std::sqrt(arm.x * arm.x + arm.z * arm.z)));
  }
  float Length() const { return glm::length(world.BodyPosition(ball) - glm::vec3(0, 5, 0)); }
};

TEST(CharacterJointTest, ASwingLimitHoldsAPendulumAtItsAngle) {
  Pendulum p(30.0f);
  float deepest = 0.0f;
  for (int i = 0; i < 150; ++i) {
    p.world.Step(kDt);
    deepest = std::max(deepest, p.Drop());
    EXPECT_NEAR(p.Length(), 0.5f, 0.015f);
  }
  EXPECT_LT(deepest, 31.5f);
  EXPECT_NEAR(p.Drop(), 30.0f, 1.0f);
}

TEST(CharacterJointTest, WideOpenLimitsLetThePendulumSwingThrough) {
  Pendulum p(177.0f);
  float deepest = 0.0f;
  for (int i = 0; i < 50; ++i) {
    p.world.Step(kDt);
    deepest = std::max(deepest, p.Drop());
    EXPECT_NEAR(p.Length(), 0.5f, 0.015f);
  }
  EXPECT_GT(deepest, 85.0f);
}

TEST(CharacterJointTest, LimitsChangedAtRunTimeTakeHold) {
  Pendulum p(177.0f);
  for (int i = 0; i < 100; ++i) p.world.Step(kDt);  // hanging and swinging
  p.world.SetJointLimits(p.joint, Limits(-10, 10, 20, 20));
  for (int i = 0; i < 150; ++i) p.world.Step(kDt);
  EXPECT_LT(p.Drop(), 21.0f);
  EXPECT_EQ(p.world.JointLimits(p.joint).swing1.angle, 20.0f);
}

// A limb hanging straight below a fixed point, the twist axis vertical, twisted by a steady torque.
float TwistUnder(float torque, float low, float high) {
  PhysicsWorld world;
  const BodyId ball = Limb(world, {0, 4.5f, 0}, CapsuleAxis::Y, 1.0f);
  CharacterJointDesc j;
  j.body = ball;
  j.anchor = {0, 0.5f, 0};
  j.axis = {0, 1, 0};
  j.swingAxis = {1, 0, 0};
  j.limits = Limits(low, high, 20, 20);
  world.CreateCharacterJoint(j);
  for (int i = 0; i < 150; ++i) {
    if (torque != 0.0f) world.AddTorque(ball, {0, torque, 0});
    world.Step(kDt);
  }
  const glm::quat q = world.BodyRotation(ball);
  return glm::degrees(2.0f * std::atan2(q.y, q.w));
}

TEST(CharacterJointTest, AnAsymmetricTwistRangeIsHeldAtBothEnds) {
  EXPECT_NEAR(TwistUnder(0.05f, 10, 50), 50.0f, 1.0f);
  EXPECT_NEAR(TwistUnder(-0.05f, 10, 50), 10.0f, 1.0f);
  EXPECT_NEAR(TwistUnder(-0.05f, -60, -20), -60.0f, 1.0f);
  EXPECT_NEAR(TwistUnder(0.05f, -60, -20), -20.0f, 1.0f);
}

TEST(CharacterJointTest, TheAutomaticConnectedAnchorFollowsTeleportsUntilSwitchedOff) {
  PhysicsWorld world;
  const BodyId upper = SphereBody(world, Kinematic({0, 5, 0}), 0.2f);
  const BodyId lower = SphereBody(world, Kinematic({0, 4, 0}), 0.2f);
  CharacterJointDesc j;
  j.body = lower;
  j.connectedBody = upper;
  j.anchor = {0, 0.5f, 0};
  const JointId joint = world.CreateCharacterJoint(j);
  EXPECT_TRUE(world.JointAutoConfigureConnectedAnchor(joint));
  EXPECT_NEAR(world.JointConnectedAnchor(joint).y, -0.5f, 1e-5f);  // 4.5 seen from the upper body
  world.SetBodyPosition(lower, {0, 3, 0});
  EXPECT_NEAR(world.JointConnectedAnchor(joint).y, -1.5f, 1e-5f);
  world.SetJointAutoConfigureConnectedAnchor(joint, false);
  world.SetBodyPosition(lower, {0, 2, 0});
  EXPECT_NEAR(world.JointConnectedAnchor(joint).y, -1.5f, 1e-5f);
  // The anchor it holds now is the one that pulls: released, the lower body swings up to hang 1.5 + 0.5
  // below.
  world.SetKinematic(lower, false);
  for (int i = 0; i < 100; ++i) world.Step(kDt);
  EXPECT_NEAR(world.BodyPosition(lower).y, 5.0f - 1.5f - 0.5f, 0.05f);
}

TEST(CharacterJointTest, DestroyingABodyTakesItsJointsWithIt) {
  PhysicsWorld world;
  const BodyId a = SphereBody(world, Dynamic({0, 5, 0}), 0.2f);
  const BodyId b = SphereBody(world, Dynamic({0, 4, 0}), 0.2f);
  CharacterJointDesc j;
  j.body = b;
  j.connectedBody = a;
  const JointId joint = world.CreateCharacterJoint(j);
  world.Step(kDt);
  world.DestroyBody(a);
  EXPECT_FALSE(world.IsValid(joint));
  EXPECT_THROW(world.JointLimits(joint), MissingReferenceError);
  world.Step(kDt);  // the remaining body simulates on its own
  j.connectedBody = b;
  EXPECT_THROW(world.CreateCharacterJoint(j), ArgumentError);
}

}  // namespace
}  // namespace skyrend
