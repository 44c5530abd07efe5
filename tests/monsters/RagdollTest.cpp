#include "monsters/Ragdoll.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "effects/EffectsFixture.h"
#include "platform/anim/AnimationAvatar.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorGraph.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"

namespace skyrend {
namespace {

// The animation as a test drives it: while posing, it writes a bone's local rotation (and the hips' local
// position) every frame, before the ragdoll's after-frame step, as an animator does.
class PoseWriter : public Behaviour {
 public:
  SceneObject* bone = nullptr;
  glm::quat rotation{1, 0, 0, 0};
  SceneObject* hips = nullptr;
  glm::vec3 hipsPosition{0.0f};
  bool posing = false;

 protected:
  void OnFrame(float) override {
    if (!posing) return;
    bone->SetLocalRotation(rotation);
    hips->SetLocalPosition(hipsPosition);
  }
};

// A root with a body of its own, hips without a joint, a spine jointed to the hips, a head whose joint has
// its automatic anchor off, and a tail whose joint holds it to the world (no connected body).
constexpr const char* Character = R"({"id": "root", "name": "Root", "components": [
    {"type": "Rigidbody", "fields": {"useGravity": false}}, {"type": "Animator"},
    {"type": "Ragdoll", "fields": {"_animator": "#root", "_head": "#root/Hips/Spine/Head"}}],
  "children": [{"name": "Hips", "transform": {"position": [0, 1, 0]},
    "components": [{"type": "SphereCollider", "fields": {"radius": 0.2}}, {"type": "Rigidbody"}],
    "children": [{"name": "Spine", "transform": {"position": [0, 0.5, 0]},
      "components": [{"type": "SphereCollider", "fields": {"radius": 0.2}}, {"type": "Rigidbody"},
        {"type": "CharacterJoint", "fields": {"connectedBody": "#root/Hips", "anchor": [0, -0.25, 0],
          "limits": {"lowTwist": {"angle": -10, "bounciness": 0.2}, "highTwist": {"angle": 20},
                     "swing1": {"angle": 30, "contactDistance": 5}, "swing2": {"angle": 15}}}}],
      "children": [{"name": "Head", "transform": {"position": [0, 0.5, 0]},
        "components": [{"type": "SphereCollider", "fields": {"radius": 0.15}}, {"type": "Rigidbody"},
          {"type": "CharacterJoint", "fields": {"connectedBody": "#root/Hips/Spine",
            "autoConfigureConnectedAnchor": false, "connectedAnchor": [0, 0.3, 0]}}]}]},
      {"name": "Tail", "transform": {"position": [0, 0, -0.5]},
        "components": [{"type": "SphereCollider", "fields": {"radius": 0.1}}, {"type": "Rigidbody"},
          {"type": "CharacterJoint"}]}]}]})";

class RagdollTest : public testing::EffectsFixture {
 protected:
  void SetUp() override {
    Place(Character);
    root = &Object("Root");
    ragdoll = root->GetComponent<Ragdoll>();
    auto avatar = std::make_shared<AnimationAvatar>();
    avatar->SetBonePath(HumanBone::Hips, "Hips");
    AnimatorController controller;
    controller.name = "still";
    AnimatorLayer base;
    base.name = "Base";
    AnimatorState idle;
    idle.name = "Idle";
    base.states.push_back(idle);
    controller.layers.push_back(base);
    root->GetComponent<Animator>()->SetController(std::make_shared<const AnimatorGraph>(controller), avatar);
    pose = root->AddComponent<PoseWriter>();
    pose->hips = &Object("Hips");
    world.Frame(Dt);  // the parts are gathered before this frame
  }
  CharacterJoint& Joint(const char* name) { return *Object(name).GetComponent<CharacterJoint>(); }
  Rigidbody& Body(const char* name) { return *Object(name).GetComponent<Rigidbody>(); }
  bool IsTrigger(const char* name) { return Object(name).GetComponent<Collider>()->IsTrigger(); }

  static constexpr float Dt = 0.125f;  // 0.3 s of easing is summed on the third frame
  SceneObject* root = nullptr;
  Ragdoll* ragdoll = nullptr;
  PoseWriter* pose = nullptr;
};

const char* const Parts[] = {"Hips", "Spine", "Head", "Tail"};

void ExpectLimits(const CharacterJointLimits& l, float low, float high, float swing1, float swing2) {
  EXPECT_NEAR(l.lowTwist.angle, low, 1e-4f);
  EXPECT_NEAR(l.highTwist.angle, high, 1e-4f);
  EXPECT_NEAR(l.swing1.angle, swing1, 1e-4f);
  EXPECT_NEAR(l.swing2.angle, swing2, 1e-4f);
  // The rest of each limit is the authored one throughout.
  EXPECT_EQ(l.lowTwist.bounciness, 0.2f);
  EXPECT_EQ(l.swing1.contactDistance, 5.0f);
}

TEST_F(RagdollTest, BeforeTheFirstFrameThePartsBecomeKinematicTriggersAndTheRootIsNoPart) {
  EXPECT_EQ(ragdoll->State(), Ragdoll::RagdollState::Animated);
  EXPECT_EQ(ragdoll->Head(), &Body("Head"));
  for (const char* part : Parts) {
    SCOPED_TRACE(part);
    EXPECT_TRUE(Body(part).IsKinematic());
    EXPECT_TRUE(IsTrigger(part));
  }
  EXPECT_FALSE(Body("Root").IsKinematic());
}

TEST_F(RagdollTest, EnableOpensTheJointLimitsAndRestoresThemAfterTheEasingAndAPhysicsStep) {
  const CharacterJointLimits authored = Joint("Spine").Limits();
  const glm::vec3 anchorDefault = Joint("Spine").ConnectedAnchor();
  const CharacterJointLimits headLimits = Joint("Head").Limits();
  const CharacterJointLimits tailLimits = Joint("Tail").Limits();
  // The animation has stretched the spine away from the hips.
  Object("Spine").SetLocalPosition({0, 0.7f, 0});
  ragdoll->Enable();
  EXPECT_EQ(ragdoll->State(), Ragdoll::RagdollState::Ragdolled);
  for (const char* part : Parts) {
    SCOPED_TRACE(part);
    EXPECT_FALSE(Body(part).IsKinematic());
    EXPECT_FALSE(IsTrigger(part));
  }
  // Right after Enable: nearly free, held where the animation left the bone.
  ExpectLimits(Joint("Spine").Limits(), -177, 177, 177, 177);
  EXPECT_FALSE(Joint("Spine").AutoConfigureConnectedAnchor());
  EXPECT_LT(glm::length(Joint("Spine").ConnectedAnchor() - glm::vec3(0, 0.7f, 0)), 1e-5f);
  // Parts without easing: an anchor set by hand, or no connected body.
  EXPECT_EQ(Joint("Head").Limits().swing1.angle, headLimits.swing1.angle);
  EXPECT_EQ(Joint("Tail").Limits().swing1.angle, tailLimits.swing1.angle);
  EXPECT_TRUE(Joint("Tail").AutoConfigureConnectedAnchor());

  world.Frame(Dt);
  const float t = Dt / Ragdoll::JointEasingTime;
  ExpectLimits(Joint("Spine").Limits(), glm::mix(-177.0f, -10.0f, t), glm::mix(177.0f, 20.0f, t),
               glm::mix(177.0f, 30.0f, t), glm::mix(177.0f, 15.0f, t));
  world.Frame(Dt);
  EXPECT_FALSE(Joint("Spine").AutoConfigureConnectedAnchor());
  // The third frame sums 0.3 s: the anchor is set to the authored one and the rest waits for a step.
  world.Frame(Dt);
  EXPECT_FALSE(Joint("Spine").AutoConfigureConnectedAnchor());
  EXPECT_LT(glm::length(Joint("Spine").ConnectedAnchor() - anchorDefault), 1e-5f);
  world.Frame(Dt);
  EXPECT_TRUE(Joint("Spine").AutoConfigureConnectedAnchor());
  const CharacterJointLimits restored = Joint("Spine").Limits();
  ExpectLimits(restored, authored.lowTwist.angle, authored.highTwist.angle, authored.swing1.angle,
               authored.swing2.angle);
}

TEST_F(RagdollTest, EnableAgainWhileEasingLeavesTheEasedJointsToTheFirstRoutine) {
  ragdoll->Enable();
  world.Frame(Dt);
  const float eased = Joint("Spine").Limits().swing1.angle;
  ragdoll->Enable();
  EXPECT_EQ(Joint("Spine").Limits().swing1.angle, eased);
  world.Frame(Dt);
  world.Frame(Dt);
  world.Frame(Dt);
  EXPECT_TRUE(Joint("Spine").AutoConfigureConnectedAnchor());
  EXPECT_EQ(Joint("Spine").Limits().swing1.angle, 30.0f);
  // Once done, a new Enable eases again.
  ragdoll->Enable();
  EXPECT_EQ(Joint("Spine").Limits().swing1.angle, 177.0f);
}

TEST_F(RagdollTest, DisableBlendsFromTheRagdollPoseBackToTheAnimationOverHalfASecond) {
  ragdoll->Enable();
  for (int i = 0; i < 4; ++i) world.Frame(Dt);
  // Where the ragdoll left the skeleton.
  const glm::quat fallen = glm::angleAxis(glm::radians(80.0f), glm::vec3(1, 0, 0));
  Object("Spine").SetLocalRotation(fallen);
  Object("Hips").SetPosition({2, 0.2f, 0});
  const glm::quat headLeft = Object("Head").LocalRotation();
  ragdoll->Disable();
  EXPECT_EQ(ragdoll->State(), Ragdoll::RagdollState::BlendToAnim);
  for (const char* part : Parts) {
    SCOPED_TRACE(part);
    EXPECT_TRUE(Body(part).IsKinematic());
    EXPECT_TRUE(IsTrigger(part));
  }
  // The animation poses the spine upright and the hips at their rest every frame from now on.
  pose->bone = &Object("Spine");
  pose->rotation = glm::quat(1, 0, 0, 0);
  pose->hipsPosition = {0, 1, 0};
  pose->posing = true;
  const glm::vec3 hipsAnimated = root->Position() + glm::vec3(0, 1, 0);
  const float dt = 0.1f;
  for (int f = 1; f <= 4; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    world.Frame(dt);
    const float b = 1.0f - static_cast<float>(f) * dt / Ragdoll::RagdollToAnimationBlendTime;
    EXPECT_LT(
        MathUtil::Angle(Object("Spine").LocalRotation(), MathUtil::Slerp(glm::quat(1, 0, 0, 0), fallen, b)),
        0.5f);
    // The hips are pulled in world space, then, as every bone, in local space (the root stays at the origin).
    const glm::vec3 pulled = glm::mix(hipsAnimated, glm::vec3(2, 0.2f, 0), b);
    EXPECT_LT(glm::length(Object("Hips").Position() - MathUtil::Slerp(pulled, glm::vec3(2, 0.2f, 0), b)),
              1e-4f);
    EXPECT_EQ(ragdoll->State(), Ragdoll::RagdollState::BlendToAnim);
  }
  // A bone the animation leaves alone keeps what the blend wrote.
  EXPECT_TRUE(MathUtil::Approximately(Object("Head").LocalRotation(), headLeft));
  world.Frame(dt);  // 0.5 s: the animated pose, and done
  EXPECT_TRUE(MathUtil::Approximately(Object("Spine").LocalRotation(), glm::quat(1, 0, 0, 0)));
  EXPECT_LT(glm::length(Object("Hips").Position() - hipsAnimated), 1e-4f);
  EXPECT_EQ(ragdoll->State(), Ragdoll::RagdollState::Animated);
}

TEST_F(RagdollTest, EnableDuringTheBlendAbandonsIt) {
  ragdoll->Disable();
  world.Frame(0.1f);
  ragdoll->Enable();
  EXPECT_EQ(ragdoll->State(), Ragdoll::RagdollState::Ragdolled);
  const glm::quat before = Object("Spine").LocalRotation();
  Object("Spine").SetLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)) * before);
  const glm::quat written = Object("Spine").LocalRotation();
  Body("Spine").SetKinematic(true);  // hold it still: only the blend could move it now
  world.Frame(0.1f);
  EXPECT_TRUE(MathUtil::Approximately(Object("Spine").LocalRotation(), written));
}

}  // namespace
}  // namespace skyrend
