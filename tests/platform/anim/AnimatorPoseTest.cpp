/*
 * Checks the transforms that an animator state machine writes to its targets. A test builds clips
 * and a controller, registers recording targets by path in a MapResolver, steps the machine with
 * Evaluate and compares what the targets received. The cases go from sampling one clip, through
 * blending two states and stacking two layers, to channels that nothing animates and paths that
 * resolve to nothing. The curves mostly hold constant values, so an expected number follows
 * directly from a blend fraction or a layer weight.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/Log.h"
#include "platform/anim/AnimTestRig.h"
#include "platform/anim/AnimatorStateMachine.h"

namespace skyrend {
namespace {

using namespace animtest;
using P = AnimatorParameterType;
using M = AnimatorConditionMode;

// Each component may differ by 1e-4, which absorbs float rounding in the sampling and blending.
// The label tells apart several checks within one test.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Measures where the rotation sends +Z, so q and -q give the same angle although their components
// differ. A 90 degree yaw sends +Z to +X, and atan2(1, 0) gives 90. The result lies between -180
// and 180.
float YawDegrees(const glm::quat& q) {
  const glm::vec3 forward = q * glm::vec3(0, 0, 1);
  return glm::degrees(std::atan2(forward.x, forward.z));
}

glm::quat Yaw(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

TEST(AnimatorPoseTest, MidClipPoseOnEveryAnimatedChannel) {
  auto clip = MakeClip("Swing", 2.0f, true);
  TransformCurve arm;
  arm.path = "Body/Arm.L";
  // All three channels run over the same 2 s, so at 0.5 s each is a quarter of the way: x = 4 *
  // 0.25 = 1, yaw = 80 * 0.25 = 20 degrees, scale = 1 + 2 * 0.25 = 1.5.
  arm.position.keys = {{0.0f, glm::vec3(0.0f)}, {2.0f, glm::vec3(4.0f, 0.0f, 0.0f)}};
  arm.rotation.keys = {{0.0f, Yaw(0.0f)}, {2.0f, Yaw(80.0f)}};
  arm.scale.keys = {{0.0f, glm::vec3(1.0f)}, {2.0f, glm::vec3(3.0f)}};
  clip->curves.push_back(arm);
  AnimatorController c;
  c.layers = {Layer("Base", {State("Swing", clip)})};
  MapResolver targets;
  RecordingTarget& target = targets.Add("Body/Arm.L");
  AnimatorStateMachine m(c, &targets);
  m.Evaluate(0.5f);
  ExpectNear(target.position, glm::vec3(1.0f, 0.0f, 0.0f), "position");
  EXPECT_NEAR(YawDegrees(target.rotation), 20.0f, 1e-3f);
  ExpectNear(target.scale, glm::vec3(1.5f), "scale");
  m.Evaluate(2.0f);  // 1.25 of a loop: wraps
  ExpectNear(target.position, glm::vec3(1.0f, 0.0f, 0.0f), "wrapped position");
}

TEST(AnimatorPoseTest, OneShotHoldsItsLastPoseAfterTheEnd) {
  auto clip = MakeClip("Die", 1.0f, false);
  AddMove(*clip, "", glm::vec3(0.0f), glm::vec3(0.0f, -2.0f, 0.0f));
  AnimatorController c;
  c.layers = {Layer("Base", {State("Die", clip)})};
  MapResolver targets;
  RecordingTarget& root = targets.Add("");
  AnimatorStateMachine m(c, &targets);
  // Three clip lengths pass in a single step. A looping clip would wrap back to its start and give
  // y = 0, so -2 shows that the time stops at the end.
  m.Evaluate(3.0f);
  ExpectNear(root.position, glm::vec3(0.0f, -2.0f, 0.0f), "end pose");
}

TEST(AnimatorPoseTest, TransitionBlendsFromSourceToDestinationByElapsedFraction) {
  auto walk = MakeClip("Walk", 1.0f, true);
  TransformCurve w;
  w.path = "Body";
  // One key per curve makes both poses constant, so the blended result depends on the transition's
  // progress alone and not on the clip times.
  w.position.keys = {{0.0f, glm::vec3(0.0f, 0.0f, 0.0f)}};
  w.rotation.keys = {{0.0f, Yaw(0.0f)}};
  walk->curves.push_back(w);
  auto run = MakeClip("Run", 1.0f, true);
  TransformCurve r;
  r.path = "Body";
  r.position.keys = {{0.0f, glm::vec3(0.0f, 2.0f, 0.0f)}};
  r.rotation.keys = {{0.0f, Yaw(90.0f)}};
  run->curves.push_back(r);
  AnimatorController c;
  c.parameters = {Param("Speed", P::Float)};
  c.layers = {Layer(
      "Base", {State("Walk", walk, {To("Run", {{M::Greater, "Speed", 1.0f}}, 0.4f)}), State("Run", run)})};
  MapResolver targets;
  RecordingTarget& body = targets.Add("Body");
  AnimatorStateMachine m(c, &targets);
  // The condition already holds when the first step begins, so all of that step counts towards the
  // 0.4 s blend: 0.1 / 0.4 = 0.25, giving y = 0.5 and a yaw of 22.5 degrees.
  m.SetFloat("Speed", 2.0f);
  m.Evaluate(0.1f);  // a quarter of the way
  ExpectNear(body.position, glm::vec3(0.0f, 0.5f, 0.0f), "quarter");
  EXPECT_NEAR(YawDegrees(body.rotation), 22.5f, 1e-3f);
  m.Evaluate(0.1f);
  ExpectNear(body.position, glm::vec3(0.0f, 1.0f, 0.0f), "half");
  EXPECT_NEAR(YawDegrees(body.rotation), 45.0f, 1e-3f);
  m.Evaluate(0.2f);
  ExpectNear(body.position, glm::vec3(0.0f, 2.0f, 0.0f), "done");
}

// Base layer moves "Arm" and "Leg"; the upper layer only "Arm".
struct TwoLayerRig {
  MapResolver targets;
  // Both pointers refer to targets registered in this rig's own resolver. A copied rig would still
  // point at the targets of the original.
  RecordingTarget* arm;
  RecordingTarget* leg;
  AnimatorController controller;

  TwoLayerRig() {
    auto base = MakeClip("Base", 1.0f, true);
    TransformCurve a, l;
    a.path = "Arm";
    a.position.keys = {{0.0f, glm::vec3(1.0f, 0.0f, 0.0f)}};
    l.path = "Leg";
    l.position.keys = {{0.0f, glm::vec3(0.0f, 1.0f, 0.0f)}};
    base->curves = {a, l};
    auto attack = MakeClip("Attack", 1.0f, true);
    TransformCurve a2;
    a2.path = "Arm";
    // The upper layer puts the arm at x = 5 where the base layer has 1, so a total influence w
    // should give 1 + 4 * w.
    a2.position.keys = {{0.0f, glm::vec3(5.0f, 0.0f, 0.0f)}};
    attack->curves = {a2};
    controller.parameters = {Param("Attack", P::Bool)};
    // The upper layer starts in a state without a clip, and its transitions take 1 s each way, so
    // elapsed seconds read directly as blend fractions.
    controller.layers = {
        Layer("Base", {State("Move", base)}),
        Layer("Upper", {State("Empty", nullptr, {To("Attack", {{M::If, "Attack"}}, 1.0f)}),
                        State("Attack", attack, {To("Empty", {{M::IfNot, "Attack"}}, 1.0f)})})};
    // This address is kept across the next Add, so registering another target must not move the
    // ones already there.
    arm = &targets.Add("Arm");
    leg = &targets.Add("Leg");
  }
};

TEST(AnimatorPoseTest, UpperLayerOverridesOnlyWhatItAnimatesByItsWeight) {
  TwoLayerRig rig;
  AnimatorStateMachine m(rig.controller, &rig.targets);
  m.SetBool("Attack", true);
  // Play skips the 1 s blend, so the arm shows the full override at once. The bool has to be true
  // first, or the IfNot transition would begin fading the state out in the next step.
  m.Play("Attack", 1);
  m.Evaluate(0.1f);
  ExpectNear(rig.arm->position, glm::vec3(5.0f, 0.0f, 0.0f), "full weight");
  ExpectNear(rig.leg->position, glm::vec3(0.0f, 1.0f, 0.0f), "leg untouched");
  // The weight mixes the layer over the one below: 1 + (5 - 1) * 0.25 = 2.
  m.SetLayerWeight(1, 0.25f);
  m.Evaluate(0.1f);
  ExpectNear(rig.arm->position, glm::vec3(2.0f, 0.0f, 0.0f), "quarter weight");
  m.SetLayerWeight(1, 0.0f);
  m.Evaluate(0.1f);
  ExpectNear(rig.arm->position, glm::vec3(1.0f, 0.0f, 0.0f), "zero weight");
}

TEST(AnimatorPoseTest, TransitionToAnEmptyStateFadesBackToTheLowerLayers) {
  TwoLayerRig rig;
  AnimatorStateMachine m(rig.controller, &rig.targets);
  m.SetBool("Attack", true);
  // The empty state contributes no pose, so halfway through the transition the upper layer counts
  // for half: 1 + 4 * 0.5 = 3.
  m.Evaluate(0.5f);
  ExpectNear(rig.arm->position, glm::vec3(3.0f, 0.0f, 0.0f), "half way in");
  // Completes the blend in, so that the fade out starts from the full attack pose.
  m.Evaluate(0.5f);
  m.SetBool("Attack", false);
  // A quarter of the fade out leaves three quarters of the influence: 1 + 4 * 0.75 = 4.
  m.Evaluate(0.25f);
  ExpectNear(rig.arm->position, glm::vec3(4.0f, 0.0f, 0.0f), "a quarter out");
  m.Evaluate(0.75f);
  ExpectNear(rig.arm->position, glm::vec3(1.0f, 0.0f, 0.0f), "out");
}

TEST(AnimatorPoseTest, ChannelsNoPlayingClipAnimatesReturnToTheirBoundPose) {
  auto lift = MakeClip("Lift", 1.0f, true);
  AddMove(*lift, "Box", glm::vec3(0.0f, 3.0f, 0.0f), glm::vec3(0.0f, 3.0f, 0.0f));
  AnimatorController c;
  c.parameters = {Param("Lift", P::Bool)};
  c.layers = {Layer("Base", {State("Rest", nullptr, {To("Lift", {{M::If, "Lift"}})}),
                             State("Lift", lift, {To("Rest", {{M::IfNot, "Lift"}})})})};
  MapResolver targets;
  RecordingTarget& box = targets.Add("Box");
  // Set before the machine is built, so this is the position in place when the machine binds to
  // the box.
  box.position = glm::vec3(7.0f, 0.0f, 0.0f);
  AnimatorStateMachine m(c, &targets);
  m.SetBool("Lift", true);
  // The clip supplies the whole position vector, so x drops from 7 to 0 as well as y rising to 3.
  m.Evaluate(0.1f);
  ExpectNear(box.position, glm::vec3(0.0f, 3.0f, 0.0f), "lifted");
  // The rest state has no clip. Without a return to the bound pose, the box would keep the last
  // lifted position.
  m.SetBool("Lift", false);
  m.Evaluate(0.1f);
  ExpectNear(box.position, glm::vec3(7.0f, 0.0f, 0.0f), "back at the bound pose");
}

TEST(AnimatorPoseTest, EveryAnimatedChannelIsRewrittenEveryStepAndOthersNever) {
  // A blend back from a ragdoll pose relies on the animation writing its bones on every frame.
  auto clip = MakeClip("Still", 1.0f, true);
  // Start and end are equal, so the value never changes. Skipping writes of unchanged values would
  // break the count below.
  AddMove(*clip, "Hips", glm::vec3(0.0f), glm::vec3(0.0f));
  AnimatorController c;
  c.layers = {Layer("Base", {State("Still", clip)})};
  MapResolver targets;
  RecordingTarget& hips = targets.Add("Hips");
  AnimatorStateMachine m(c, &targets);
  for (int i = 0; i < 3; ++i) m.Evaluate(0.1f);
  EXPECT_EQ(hips.writes, 3);  // position only, once per step
}

TEST(AnimatorPoseTest, MissingTargetIsReportedOnceAndSkipped) {
  auto clip = MakeClip("Wave", 1.0f, true);
  AddMove(*clip, "Body/Hand", glm::vec3(0.0f), glm::vec3(1.0f));
  AnimatorController c;
  c.name = "Person";
  c.layers = {Layer("Base", {State("Wave", clip)})};
  MapResolver targets;
  // Capturing starts before the machine is built, so a warning raised during construction is
  // counted too. Construction, Rebind and three steps together may log just one.
  LogCapture log;
  AnimatorStateMachine m(c, &targets);
  m.Rebind();
  for (int i = 0; i < 3; ++i) m.Evaluate(0.1f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("animator 'Person': nothing at path 'Body/Hand'"));
}

TEST(AnimatorPoseTest, BoneLookupGoesThroughTheAvatar) {
  AnimatorController c;
  c.layers = {Layer("Base", {State("S", nullptr)})};
  auto avatar = std::make_shared<AnimationAvatar>();
  avatar->SetBonePath(HumanBone::Hips, "Armature/Hips");
  // Bones are looked up as paths held by the avatar, so no target resolver is needed here.
  AnimatorStateMachine human(c, nullptr, avatar);
  EXPECT_TRUE(human.IsHuman());
  EXPECT_EQ(human.GetBoneTransformPath(HumanBone::Hips), "Armature/Hips");
  // A bone without a path gives an empty optional, the same answer as a machine without an avatar.
  EXPECT_FALSE(human.GetBoneTransformPath(HumanBone::Head).has_value());
  AnimatorStateMachine plain(c, nullptr);
  EXPECT_FALSE(plain.IsHuman());
  EXPECT_FALSE(plain.GetBoneTransformPath(HumanBone::Hips).has_value());
  EXPECT_EQ(ParseHumanBone("LeftUpperArm"), HumanBone::LeftUpperArm);
  EXPECT_STREQ(ToString(HumanBone::RightToes), "RightToes");
  EXPECT_FALSE(ParseHumanBone("Tail").has_value());
}

}  // namespace
}  // namespace skyrend
