#include <gtest/gtest.h>

#include "AnimTestRig.h"
#include "EngineWorld.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/scene/World.h"

namespace skyrend {
namespace {
using namespace animtest;

class AttackListener : public Behaviour {
 public:
  std::vector<float> hitsAtPoseX;
  SceneObject* arm = nullptr;
  AttackListener() {
    ExposeOperation("Attack", [this] { hitsAtPoseX.push_back(arm->LocalPosition().x); });
  }
};

// One looping 1 s clip moving child "Body/Arm" from x=0 to x=10, with an "Attack" event at 0.5 s.
std::shared_ptr<const AnimatorGraph> SwingGraph() {
  auto clip = MakeClip("Swing", 1.0f, true, {Ev(0.5f, "Attack")});
  AddMove(*clip, "Body/Arm", {0, 0, 0}, {10, 0, 0});
  AnimatorController c;
  c.name = "swing";
  AnimatorLayer base;
  base.name = "Base";
  base.states.push_back(State("Swing", clip));
  c.layers.push_back(base);
  return std::make_shared<const AnimatorGraph>(c);
}

TEST(AnimatorComponentTest, PoseIsWrittenAfterOnFrameAndClipEventsCallOperationsByName) {
  testing::EngineWorld w;
  auto& monster = w.CreateObject("monster");
  auto& body = w.CreateObject("Body", &monster);
  auto& arm = w.CreateObject("Arm", &body);
  auto* listener = monster.AddComponent<AttackListener>();
  listener->arm = &arm;
  monster.AddComponent<Animator>()->SetController(SwingGraph());
  for (int i = 0; i < 30; ++i) w.Frame(1.0f / 60.0f);
  EXPECT_NEAR(arm.LocalPosition().x, 5.0f, 1e-3f);
  ASSERT_EQ(listener->hitsAtPoseX.size(), 1u);
  // The event fires after the pose of its frame is written.
  EXPECT_NEAR(listener->hitsAtPoseX[0], 5.0f, 1e-3f);
}

TEST(AnimatorComponentTest, DisabledAnimatorStopsAndBoneLookupFindsTheObject) {
  testing::EngineWorld w;
  auto& monster = w.CreateObject("monster");
  auto& body = w.CreateObject("Body", &monster);
  auto& arm = w.CreateObject("Arm", &body);
  auto avatar = std::make_shared<AnimationAvatar>();
  avatar->SetBonePath(HumanBone::Hips, "Body");
  auto* animator = monster.AddComponent<Animator>();
  animator->SetController(SwingGraph(), avatar);
  EXPECT_EQ(animator->GetBoneTransform(HumanBone::Hips), &body);
  w.Frame(0.25f);
  const float x = arm.LocalPosition().x;
  animator->SetEnabled(false);
  w.Frame(0.25f);
  EXPECT_EQ(arm.LocalPosition().x, x);
}

// Objects come and go between frames (templates copied and dropped, tools): the system must not keep a slot
// for every animator that ever was.
TEST(AnimatorComponentTest, AnimatorsThatComeAndGoBetweenFramesLeaveNoSlots) {
  testing::EngineWorld w;
  auto& system = w.System<AnimationSystem>();
  auto& stays = w.CreateObject("stays");
  stays.AddComponent<Animator>()->SetController(SwingGraph());
  auto& toggled = w.CreateObject("toggled");
  auto* toggledAnimator = toggled.AddComponent<Animator>();
  for (int i = 0; i < 10000; ++i) {
    auto& copy = w.CreateObject("copy");
    copy.AddComponent<Animator>();
    w.DestroyNow(copy);
    toggledAnimator->SetEnabled(false);
    toggledAnimator->SetEnabled(true);
  }
  EXPECT_LE(system.SlotCount(), 3u);
  w.Frame(1.0f / 60.0f);
  EXPECT_EQ(system.SlotCount(), 2u);
}

// An animator disabled by another's clip event during the pass is not evaluated after it, and the pass goes
// on.
class DisableOther : public Behaviour {
 public:
  Animator* other = nullptr;
  DisableOther() {
    ExposeOperation("Attack", [this] { other->SetEnabled(false); });
  }
};

TEST(AnimatorComponentTest, AnimatorDisabledDuringThePassIsSkippedAndItsSlotSwept) {
  testing::EngineWorld w;
  auto& system = w.System<AnimationSystem>();
  auto& first = w.CreateObject("first");
  w.CreateObject("Arm", &w.CreateObject("Body", &first));
  auto* disabler = first.AddComponent<DisableOther>();
  first.AddComponent<Animator>()->SetController(SwingGraph());
  auto& second = w.CreateObject("second");
  auto& arm = w.CreateObject("Arm", &w.CreateObject("Body", &second));
  disabler->other = second.AddComponent<Animator>();
  disabler->other->SetController(SwingGraph());
  for (int i = 0; i < 29; ++i) w.Frame(1.0f / 60.0f);
  const float before = arm.LocalPosition().x;
  w.Frame(1.0f / 60.0f);  // the first animator's event at 0.5 s disables the second before its turn
  EXPECT_EQ(arm.LocalPosition().x, before);
  EXPECT_EQ(system.SlotCount(), 1u);
}

}  // namespace
}  // namespace skyrend
