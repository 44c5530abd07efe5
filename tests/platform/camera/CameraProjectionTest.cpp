#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraSystem.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/World.h"
#include "platform/ui/Screen.h"

namespace skyrend {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct ProjectionFixture : ::testing::Test {
  World world;
  CameraSystem& cameras = world.AddSystem<CameraSystem>();
  Camera* camera = nullptr;
  const glm::vec2 screen{200.0f, 100.0f};  // aspect 2

  void SetUp() override {
    auto& o = world.CreateObject("cam");
    o.SetPosition({0, 0, -10});
    camera = o.AddComponent<Camera>();
    camera->SetFieldOfView(90.0f);  // tan(45°) = 1 keeps the hand sums short
  }
};

TEST_F(ProjectionFixture, WorldToScreenMatchesHandComputedPoints) {
  // x = (1 + cx / (cz·tan·aspect)) / 2 · w, y = (1 + cy / (cz·tan)) / 2 · h, z = cz.
  struct Case {
    glm::vec3 world;
    glm::vec3 screen;
  };
  const Case cases[] = {
      {{0, 0, 0}, {100, 50, 10}},   // straight ahead: the centre
      {{5, 0, 0}, {125, 50, 10}},   // 5 / (10·1·2) = 0.25 of the half width to the right
      {{0, 5, 0}, {100, 75, 10}},   // 5 / 10 = 0.5 of the half height up
      {{-20, -10, 0}, {0, 0, 10}},  // the bottom-left corner
      {{0, 0, 30}, {100, 50, 40}},  // farther on the axis keeps the centre
      {{4, 0, -14}, {50, 50, -4}},  // behind the camera: negative depth, and mirrored: 4 / (-4·2) = -0.5
  };
  for (const Case& c : cases) ExpectNear(camera->WorldToScreenPoint(c.world, screen), c.screen);
}

TEST_F(ProjectionFixture, TurnedCameraAndRoundTrips) {
  camera->Owner().SetRotation(MathUtil::AngleAxis(90.0f, MathUtil::Up()));  // looks along +X; right is -Z
  ExpectNear(camera->WorldToScreenPoint({10, 0, -10}, screen), {100, 50, 10});
  ExpectNear(camera->WorldToScreenPoint({10, 0, -15}, screen), {125, 50, 10});

  for (glm::vec3 p : {glm::vec3(125, 50, 10), glm::vec3(3, 97, 2.5f), glm::vec3(180, 10, 500)}) {
    glm::vec3 world = camera->ScreenToWorldPoint(p, screen);
    ExpectNear(camera->WorldToScreenPoint(world, screen), p, 1e-2f);
  }
  ScreenRay ray = camera->ScreenPointToRay({100, 50}, screen);
  ExpectNear(ray.direction, {1, 0, 0}, 1e-5f);
  ExpectNear(ray.origin, {0.3f, 0, -10}, 1e-5f);  // on the near plane
}

TEST_F(ProjectionFixture, MatricesAgreeWithTheProjection) {
  camera->Owner().SetRotation(MathUtil::EulerToQuat({20, 35, 0}));
  const glm::vec3 point(3, -2, 8);
  glm::vec4 clip = camera->ProjectionMatrix(2.0f) * camera->ViewMatrix() * glm::vec4(point, 1.0f);
  glm::vec2 ndc = glm::vec2(clip) / clip.w;
  glm::vec3 s = camera->WorldToScreenPoint(point, screen);
  EXPECT_NEAR((ndc.x + 1) * 0.5f * screen.x, s.x, 1e-3f);
  EXPECT_NEAR((ndc.y + 1) * 0.5f * screen.y, s.y, 1e-3f);
  EXPECT_NEAR(clip.w, s.z, 1e-4f);  // the clip w of a left-handed perspective is the view depth
}

TEST_F(ProjectionFixture, DegenerateInputStaysFinite) {
  glm::vec3 s = camera->WorldToScreenPoint({1, 1, -10}, {0, 0});  // in the camera plane, on a zero screen
  EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
  camera->SetFieldOfView(NAN);
  EXPECT_EQ(camera->FieldOfView(), 90.0f);
  camera->SetClipPlanes(5.0f, 1.0f);
  EXPECT_GT(camera->FarClip(), camera->NearClip());
}

TEST_F(ProjectionFixture, ScreenSystemGivesTheSize) {
  EXPECT_THROW(camera->WorldToScreenPoint({0, 0, 0}), MissingSystemError);
  world.AddSystem<Screen>().SetSize(640, 480);
  ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {320, 240, 10});
}

TEST(MainCameraTest, FirstActiveCameraMarkedMainOrNone) {
  World world;
  EXPECT_EQ(Camera::Main(world), nullptr);  // no camera system at all
  auto& cameras = world.AddSystem<CameraSystem>();
  EXPECT_EQ(Camera::Main(world), nullptr);
  auto* unmarked = world.CreateObject("plain").AddComponent<Camera>();
  auto* menu = world.CreateObject("menu").AddComponent<Camera>();
  auto* level = world.CreateObject("level").AddComponent<Camera>();
  menu->SetMainTagged(true);
  level->SetMainTagged(true);
  EXPECT_EQ(Camera::Main(world), menu);
  menu->Owner().SetActive(false);  // what a scene transition does to the old main camera
  EXPECT_EQ(Camera::Main(world), level);
  level->SetEnabled(false);
  EXPECT_EQ(Camera::Main(world), nullptr);
  EXPECT_FALSE(unmarked->IsMainTagged());
  world.DestroyNow(menu->Owner());
  level->SetEnabled(true);
  EXPECT_EQ(Camera::Main(world), level);
  EXPECT_EQ(cameras.Cameras().size(), 2u);
}

TEST(MainCameraTest, SystemMadeLaterFindsCamerasAlreadyThere) {
  World world;
  auto* cam = world.CreateObject("cam").AddComponent<Camera>();
  cam->SetMainTagged(true);
  world.AddSystem<CameraSystem>();
  EXPECT_EQ(Camera::Main(world), cam);
}

}  // namespace
}  // namespace skyrend
