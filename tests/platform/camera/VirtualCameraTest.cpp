#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraFollowOffset.h"
#include "platform/camera/CameraSystem.h"
#include "platform/camera/CameraTargetGroup.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/World.h"

namespace skyrend {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(glm::distance(actual, expected), 0.0f, tolerance)
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

struct RigFixture : ::testing::Test {
  World world;
  CameraSystem& cameras = world.AddSystem<CameraSystem>();
  CameraBrain* brain = nullptr;
  Camera* camera = nullptr;

  void SetUp() override {
    auto& rig = world.CreateObject("Main Camera");
    brain = rig.AddComponent<CameraBrain>();
    camera = world.CreateObject("lens", &rig).AddComponent<Camera>();
    camera->SetMainTagged(true);
  }
  VirtualCamera* MakeVirtual(const char* name, int priority, glm::vec3 at, float fov = 60.0f) {
    auto& o = world.CreateObject(name);
    o.SetPosition(at);
    auto* v = o.AddComponent<VirtualCamera>();
    v->SetPriority(priority);
    v->SetFieldOfView(fov);
    return v;
  }
  glm::vec3 Shown() const { return brain->Owner().Position(); }
};

TEST_F(RigFixture, HighestLivePriorityWinsAndTiesGoToTheMostRecentlyEnabled) {
  brain->SetDefaultBlend(0.0f);
  auto* gameplay = MakeVirtual("gameplay", 5, {0, 0, 0});
  auto* death = MakeVirtual("death", 0, {10, 0, 0}, 40.0f);
  world.Frame(0.02f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), gameplay);
  EXPECT_EQ(camera->FieldOfView(), 60.0f);

  death->SetPriority(10);  // the player died
  world.Frame(0.02f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), death);
  ExpectNear(Shown(), {10, 0, 0});
  EXPECT_EQ(camera->FieldOfView(), 40.0f);

  death->SetPriority(5);  // a tie: the death camera was enabled later
  world.Frame(0.02f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), death);
  gameplay->SetEnabled(false);
  gameplay->SetEnabled(true);  // now gameplay is the most recently enabled
  world.Frame(0.02f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), gameplay);

  death->SetPriority(20);
  death->Owner().SetActive(false);  // not live: never chosen
  world.Frame(0.02f);
  EXPECT_EQ(brain->ActiveVirtualCamera(), gameplay);

  gameplay->Owner().SetActive(false);  // nothing live: the camera stays where it was
  world.Frame(0.02f);
  ExpectNear(Shown(), {0, 0, 0});
}

TEST_F(RigFixture, SwitchBlendsOverTheBlendTimeWithEaseInOut) {
  brain->SetDefaultBlend(1.0f);
  auto* a = MakeVirtual("a", 10, {0, 0, 0}, 60.0f);
  auto* b = MakeVirtual("b", 0, {8, 0, 0}, 40.0f);
  world.Frame(0.25f);  // the first choice is a cut
  EXPECT_FALSE(brain->IsBlending());
  ExpectNear(Shown(), {0, 0, 0});

  b->SetPriority(20);
  world.Frame(0.25f);  // t = 0.25: eased 0.25² · (3 − 0.5) = 0.15625
  EXPECT_TRUE(brain->IsBlending());
  ExpectNear(Shown(), {8 * 0.15625f, 0, 0});
  world.Frame(0.25f);  // t = 0.5: eased 0.5
  ExpectNear(Shown(), {4, 0, 0});
  EXPECT_NEAR(camera->FieldOfView(), 50.0f, 1e-4f);
  // The camera blended away from keeps moving while live, and the blend follows it.
  a->Owner().SetPosition({0, 2, 0});
  world.Frame(0.25f);  // t = 0.75: eased 0.84375
  ExpectNear(Shown(), glm::vec3(0, 2, 0) * (1 - 0.84375f) + glm::vec3(8, 0, 0) * 0.84375f);
  world.Frame(0.25f);
  EXPECT_FALSE(brain->IsBlending());
  ExpectNear(Shown(), {8, 0, 0});
  EXPECT_EQ(camera->FieldOfView(), 40.0f);
}

TEST_F(RigFixture, InterruptedBlendRestartsFromWhatIsShown) {
  brain->SetDefaultBlend(1.0f);
  MakeVirtual("a", 10, {0, 0, 0});
  auto* b = MakeVirtual("b", 0, {8, 0, 0});
  world.Frame(0.5f);
  b->SetPriority(20);
  world.Frame(0.5f);  // halfway: (4, 0, 0)
  b->SetPriority(0);  // back to a before the blend ends
  world.Frame(0.5f);  // from (4, 0, 0) towards (0, 0, 0), eased 0.5
  ExpectNear(Shown(), {2, 0, 0});
}

TEST_F(RigFixture, FollowOffsetAndLookAt) {
  brain->SetDefaultBlend(0.0f);
  auto& heli = world.CreateObject("helicopter");
  heli.SetPosition({1, 2, 3});
  auto* follow = MakeVirtual("follow", 10, {0, 0, 0});
  auto* offset = follow->Owner().AddComponent<CameraFollowOffset>();
  offset->SetOffset({0, 5, -10});
  follow->SetFollow(&heli);
  follow->SetLookAt(&heli);
  world.Frame(0.02f);
  ExpectNear(Shown(), {1, 7, -7});
  ExpectNear(MathUtil::ForwardOf(brain->Owner().Rotation()), glm::normalize(glm::vec3(0, -5, 10)));

  offset->SetOffset({0, 5, -33});  // pulled back: only z changed
  heli.SetPosition({2, 2, 3});
  world.Frame(0.02f);
  ExpectNear(Shown(), {2, 7, -30});

  world.DestroyNow(heli);  // a lost target: the camera keeps its own placement
  world.Frame(0.02f);
  ExpectNear(Shown(), follow->Owner().Position());
}

TEST_F(RigFixture, FollowingAGroupFramesItsSphere) {
  brain->SetDefaultBlend(0.0f);
  auto& groupObject = world.CreateObject("group");
  auto* group = groupObject.AddComponent<CameraTargetGroup>();
  auto& heli = world.CreateObject("helicopter");
  auto& monster = world.CreateObject("monster");
  monster.SetPosition({6, 0, 0});
  group->AddMember(&heli, 1.0f, 1.0f);
  auto* v = MakeVirtual("follow", 10, {0, 0, 0}, 90.0f);
  v->Owner().AddComponent<CameraFollowOffset>()->SetOffset({0, 10, 0});
  v->SetFollow(&groupObject);
  v->SetLookAt(&groupObject);
  world.Frame(0.02f);
  // Alone: centre at the helicopter, radius 1, pulled back by 1 / tan(45°) along the (downward) view.
  ExpectNear(Shown(), {0, 11, 0});

  group->AddMember(&monster, 1.0f, 0.0f);
  world.Frame(0.02f);
  // Centre (3, 0, 0); radius 3 + 1 = 4; 10 above plus 4 more.
  ExpectNear(Shown(), {3, 14, 0});
}

TEST(CameraTargetGroupTest, WeightedCentreRadiusAndMembersByIndex) {
  World world;
  auto& holder = world.CreateObject("group");
  holder.SetPosition({-1, -1, -1});
  auto* group = holder.AddComponent<CameraTargetGroup>();
  EXPECT_TRUE(group->IsEmpty());
  ExpectNear(group->Position(), {-1, -1, -1});  // empty: the group's own place
  EXPECT_EQ(group->Radius(), 0.0f);

  auto& a = world.CreateObject("a");
  auto& b = world.CreateObject("b");
  b.SetPosition({10, 0, 0});
  group->AddMember(&a, 1.0f, 1.0f);
  group->AddMember(&b, 1.0f, 0.0f);
  ExpectNear(group->Position(), {5, 0, 0});
  EXPECT_NEAR(group->Radius(), 6.0f, 1e-5f);  // reaches round a's sphere

  group->SetMember(1, {&b, 3.0f, 0.0f});
  ExpectNear(group->Position(), {7.5f, 0, 0});
  // Lighter members count by their share of the heaviest weight: b fully (2.5), a by 1/3 of 8.5.
  EXPECT_NEAR(group->Radius(), 8.5f / 3.0f, 1e-5f);

  group->SetMember(1, {&b, 0.0f, 0.0f});  // weight 0 is as good as absent
  ExpectNear(group->Position(), {0, 0, 0});
  EXPECT_EQ(group->FindMember(&b), 1);
  group->RemoveMember(&b);
  EXPECT_EQ(group->FindMember(&b), -1);
  group->AddMember(&b, 1.0f, 0.0f);
  world.DestroyNow(b);  // a destroyed member no longer counts
  ExpectNear(group->Position(), {0, 0, 0});
  group->Truncate(1);
  EXPECT_EQ(group->MemberCount(), 1);
  EXPECT_THROW(group->GetMember(1), IndexOutOfRangeError);
  EXPECT_THROW(group->AddMember(nullptr, 1, 1), ArgumentNullError);
}

}  // namespace
}  // namespace skyrend
