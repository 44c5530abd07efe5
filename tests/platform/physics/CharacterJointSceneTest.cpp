#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "EngineWorld.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/World.h"

namespace skyrend {
namespace {

constexpr float kDt = 0.02f;     // one physics step per frame
constexpr float kSwing = 25.0f;  // three of them stay short of hanging straight down
constexpr float kLowTwist = -15.0f;
constexpr float kHighTwist = 25.0f;
constexpr float kOpen = 177.0f;

CharacterJointLimits Limits(float low, float high, float swing) {
  CharacterJointLimits l;
  l.lowTwist.angle = low;
  l.highTwist.angle = high;
  l.swing1.angle = swing;
  l.swing2.angle = swing;
  return l;
}

// Swing and twist of a bone relative to its parent, measured from the rest pose they had when the joint
// was made. The twist axis is the bone's local +x.
struct JointAngles {
  float swing;
  float twist;
};

JointAngles Measure(const glm::quat& parent, const glm::quat& child, const glm::quat& restRelative) {
  const glm::quat carried = parent * restRelative;  // where the bone would be if it kept its rest pose
  const glm::vec3 axis(1, 0, 0);
  const float cosSwing = std::clamp(glm::dot(carried * axis, child * axis), -1.0f, 1.0f);
  const glm::quat d = glm::inverse(carried) * child;
  return {glm::degrees(std::acos(cosSwing)), glm::degrees(2.0f * std::atan2(d.x, d.w))};
}

// An arm as a ragdoll has one: a kinematic torso and three capsule bones of length 1, each nested under the
// one before and jointed to it at its near end, starting level along +x, each bone's origin at its middle.
// Falling under gravity is a swing about z.
struct Arm {
  testing::EngineWorld world;
  SceneObject* torso = nullptr;
  std::array<SceneObject*, 3> bones{};
  std::array<CharacterJoint*, 3> joints{};
  std::array<glm::quat, 3> rest{};

  explicit Arm(bool kinematicBones = false) {
    world.System<PhysicsSystem>();
    torso = &world.CreateObject("torso");
    torso->SetPosition({0, 5, 0});
    torso->AddComponent<SphereCollider>()->SetRadius(0.15f);
    torso->AddComponent<Rigidbody>()->SetKinematic(true);
    SceneObject* parent = torso;
    for (int i = 0; i < 3; ++i) {
      SceneObject& bone = world.CreateObject("bone" + std::to_string(i), parent);
      bone.SetLocalPosition({i == 0 ? 0.7f : 1.0f, 0, 0});
      auto* capsule = bone.AddComponent<CapsuleCollider>();
      capsule->SetDirection(CapsuleAxis::X);
      capsule->SetRadius(0.1f);
      capsule->SetHeight(1.0f);
      auto* body = bone.AddComponent<Rigidbody>();
      body->SetAngularDrag(1.0f);
      body->SetKinematic(kinematicBones);
      auto* joint = bone.AddComponent<CharacterJoint>();
      joint->SetConnectedBody(parent->GetComponent<Rigidbody>());
      joint->SetAnchor({-0.5f, 0, 0});
      joint->SetAxis({1, 0, 0});
      joint->SetSwingAxis({0, 0, 1});
      joint->SetLimits(Limits(kLowTwist, kHighTwist, kSwing));
      bones[i] = &bone;
      joints[i] = joint;
      rest[i] = glm::inverse(parent->Rotation()) * bone.Rotation();
      parent = &bone;
    }
  }

  SceneObject& Parent(int i) const { return i == 0 ? *torso : *bones[i - 1]; }
  JointAngles Angles(int i) const { return Measure(Parent(i).Rotation(), bones[i]->Rotation(), rest[i]); }
  // How far the bone's jointed end is from the point of its parent that the joint holds it to.
  float Gap(int i) const {
    const glm::vec3 held = Parent(i).Position() + Parent(i).Rotation() * joints[i]->ConnectedAnchor();
    const glm::vec3 end = bones[i]->Position() + bones[i]->Rotation() * joints[i]->Anchor();
    return glm::length(end - held);
  }
  // A steady twist about the last bone's own axis: the joints pass it up the arm.
  void TwistLastBone(float torque) {
    SceneObject& last = *bones[2];
    last.GetComponent<Rigidbody>()->AddTorque(last.Rotation() * glm::vec3(torque, 0, 0));
  }
  void Frames(int n, float twistTorque = 0.0f) {
    for (int f = 0; f < n; ++f) {
      if (twistTorque != 0.0f) TwistLastBone(twistTorque);
      world.Frame(kDt);
    }
  }
};

void ExpectHeldAtLimits(const Arm& arm, const std::string& when) {
  for (int i = 0; i < 3; ++i) {
    const JointAngles a = arm.Angles(i);
    SCOPED_TRACE(when + ", bone " + std::to_string(i));
    EXPECT_NEAR(a.swing, kSwing, 2.0f);
    EXPECT_LT(arm.Gap(i), 0.05f);  // the solver lets a loaded joint stretch a little
  }
}

TEST(CharacterJointSceneTest, AThreeBoneArmHangsUnderGravityWithinItsLimits) {
  Arm arm;
  // The limits are springy while the arm falls into them; once it has, they hold.
  arm.Frames(200, 0.05f);
  float widestSwing = 0.0f, highestTwist = -180.0f, lowestTwist = 180.0f;
  for (int f = 0; f < 100; ++f) {
    arm.Frames(1, 0.05f);
    for (int i = 0; i < 3; ++i) {
      const JointAngles a = arm.Angles(i);
      widestSwing = std::max(widestSwing, a.swing);
      highestTwist = std::max(highestTwist, a.twist);
      lowestTwist = std::min(lowestTwist, a.twist);
    }
  }
  EXPECT_LT(widestSwing, kSwing + 2.0f);
  EXPECT_LT(highestTwist, kHighTwist + 2.0f);
  EXPECT_GT(lowestTwist, kLowTwist - 2.0f);
  ExpectHeldAtLimits(arm, "after 300 frames");
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(arm.Angles(i).twist, kHighTwist, 2.0f) << "bone " << i;

  // Twisted the other way, every joint stops at the low end of its range.
  arm.Frames(300, -0.05f);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(arm.Angles(i).twist, kLowTwist, 2.0f) << "bone " << i;
}

// Every setter changes the live joint: the rest pose stays the one the joint was made in, so an arm held at
// its limits stays held there (a joint made anew would take the bent pose as its rest pose and let each
// bone fall another limit further).
TEST(CharacterJointSceneTest, SettersChangeTheJointInPlaceAndKeepItsRestPose) {
  const struct {
    const char* name;
    std::function<void(CharacterJoint&)> set;
  } cases[] = {
      {"limits", [](CharacterJoint& j) { j.SetLimits(j.Limits()); }},
      {"anchor", [](CharacterJoint& j) { j.SetAnchor(j.Anchor()); }},
      {"connected anchor", [](CharacterJoint& j) { j.SetConnectedAnchor(j.ConnectedAnchor()); }},
      {"automatic anchor off", [](CharacterJoint& j) { j.SetAutoConfigureConnectedAnchor(false); }},
      {"automatic anchor off and on",
       [](CharacterJoint& j) {
         j.SetAutoConfigureConnectedAnchor(false);
         j.SetAutoConfigureConnectedAnchor(true);
       }},
      {"axis", [](CharacterJoint& j) { j.SetAxis(j.Axis()); }},
      {"swing axis", [](CharacterJoint& j) { j.SetSwingAxis(j.SwingAxis()); }},
      {"collision", [](CharacterJoint& j) { j.SetEnableCollision(!j.EnableCollision()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Arm arm;
    arm.Frames(200);
    ExpectHeldAtLimits(arm, "before");
    const JointId before = arm.joints[1]->PhysicsHandle();
    for (CharacterJoint* j : arm.joints) c.set(*j);
    EXPECT_EQ(arm.joints[1]->PhysicsHandle(), before);
    arm.Frames(150);
    ExpectHeldAtLimits(arm, "after");
  }
}

TEST(CharacterJointSceneTest, TurningTheAxesKeepsTheRestPose) {
  Arm arm;
  arm.Frames(200);
  // The swing limits are a cone about the twist axis whichever way the swing axis points.
  for (CharacterJoint* j : arm.joints) j->SetSwingAxis({0, 1, 0});
  arm.Frames(150);
  ExpectHeldAtLimits(arm, "swing axis turned");
  EXPECT_EQ(arm.joints[0]->SwingAxis(), glm::vec3(0, 1, 0));
}

TEST(CharacterJointSceneTest, TheConnectedAnchorIsTheOneThePhysicsHolds) {
  Arm arm(/*kinematicBones=*/true);
  // Computed when the joint was made: each bone's jointed end seen from its parent.
  EXPECT_NEAR(glm::length(arm.joints[0]->ConnectedAnchor() - glm::vec3(0.2f, 0, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(arm.joints[1]->ConnectedAnchor() - glm::vec3(0.5f, 0, 0)), 0.0f, 1e-5f);
  // A bone put somewhere else by game code is held there.
  arm.bones[2]->SetLocalPosition({1.5f, 0.5f, 0});
  arm.Frames(1);
  EXPECT_NEAR(glm::length(arm.joints[2]->ConnectedAnchor() - glm::vec3(1.0f, 0.5f, 0)), 0.0f, 1e-4f);
  // Switched off, the joint keeps the anchor it had, also when it is made anew.
  arm.joints[2]->SetAutoConfigureConnectedAnchor(false);
  arm.bones[2]->SetLocalPosition({1, 0, 0});
  arm.Frames(1);
  EXPECT_NEAR(glm::length(arm.joints[2]->ConnectedAnchor() - glm::vec3(1.0f, 0.5f, 0)), 0.0f, 1e-4f);
  arm.joints[2]->SetEnabled(false);
  arm.joints[2]->SetEnabled(true);
  EXPECT_NEAR(glm::length(arm.joints[2]->ConnectedAnchor() - glm::vec3(1.0f, 0.5f, 0)), 0.0f, 1e-4f);
  // And the anchor it reports is the one that pulls: released, the bone swings to it.
  arm.bones[2]->GetComponent<Rigidbody>()->SetKinematic(false);
  arm.Frames(100);
  EXPECT_LT(arm.Gap(2), 0.03f);
}

// The way a ragdoll takes over from an animated pose: the bones turn dynamic with their limits opened wide
// and the automatic anchor off, the limits close to their authored angles over 0.3 s, then the automatic
// anchor and the authored limits come back.
TEST(CharacterJointSceneTest, LimitsEasedFromWideOpenThenRestoredHoldTheArm) {
  Arm arm(/*kinematicBones=*/true);
  std::array<glm::vec3, 3> defaults, start;
  std::array<CharacterJointLimits, 3> saved;
  for (int i = 0; i < 3; ++i) defaults[i] = arm.joints[i]->ConnectedAnchor();
  // The animation bends the middle bone about its near end, well past its swing limit, and pulls the last
  // bone a little away from it.
  const glm::quat bend = glm::angleAxis(glm::radians(-70.0f), glm::vec3(0, 0, 1));
  arm.bones[1]->SetLocalRotation(bend);
  arm.bones[1]->SetLocalPosition(glm::vec3(0.5f, 0, 0) + bend * glm::vec3(0.5f, 0, 0));
  arm.bones[2]->SetLocalPosition({1.2f, 0, 0});
  arm.Frames(1);
  for (int i = 0; i < 3; ++i) {
    start[i] = arm.joints[i]->ConnectedAnchor();
    saved[i] = arm.joints[i]->Limits();
    arm.joints[i]->SetAutoConfigureConnectedAnchor(false);
    arm.bones[i]->GetComponent<Rigidbody>()->SetKinematic(false);
  }
  EXPECT_GT(glm::length(start[2] - defaults[2]), 0.15f);
  auto ease = [&](float t) {
    for (int i = 0; i < 3; ++i) {
      CharacterJointLimits l = saved[i];
      l.highTwist.angle = glm::mix(kOpen, saved[i].highTwist.angle, t);
      l.lowTwist.angle = glm::mix(-kOpen, saved[i].lowTwist.angle, t);
      l.swing1.angle = glm::mix(kOpen, saved[i].swing1.angle, t);
      l.swing2.angle = glm::mix(kOpen, saved[i].swing2.angle, t);
      arm.joints[i]->SetLimits(l);
      arm.joints[i]->SetConnectedAnchor(glm::mix(start[i], defaults[i], t));
    }
  };
  float t = 0.0f;
  ease(t);
  arm.Frames(1);
  EXPECT_GT(arm.Angles(1).swing, 60.0f);  // wide open: the bent pose is not yanked straight
  while ((t += kDt / 0.3f) < 1.0f) {
    ease(t);
    arm.Frames(1);
  }
  ease(1.0f);
  arm.Frames(1);
  for (int i = 0; i < 3; ++i) {
    arm.joints[i]->SetAutoConfigureConnectedAnchor(true);
    arm.joints[i]->SetLimits(saved[i]);
  }
  arm.Frames(200);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(arm.joints[i]->Limits().swing1.angle, kSwing);
    EXPECT_TRUE(arm.joints[i]->AutoConfigureConnectedAnchor());
    // Switched back on, the anchor is taken from the pose the easing left (near the authored one; the last
    // bone started 0.2 away).
    EXPECT_LT(glm::length(arm.joints[i]->ConnectedAnchor() - defaults[i]), 0.08f);
  }
  ExpectHeldAtLimits(arm, "eased");
}

// The physics drops a joint whose body goes first; the component then holds no joint and goes quietly.
TEST(CharacterJointSceneTest, AJointOutlivingItsBodyGoesQuietly) {
  Arm arm;
  arm.Frames(5);
  arm.world.Destroy(arm.bones[2]->GetComponent<Rigidbody>());
  arm.Frames(1);
  arm.joints[2]->SetLimits(Limits(-5, 5, 5));
  arm.joints[2]->SetAxis({0, 1, 0});
  EXPECT_EQ(arm.joints[2]->PhysicsHandle(), JointId{});
  arm.world.Destroy(arm.bones[2]);
  arm.Frames(1);
}

}  // namespace
}  // namespace skyrend
