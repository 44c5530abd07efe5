#include "effects/CameraShake.h"

#include <gtest/gtest.h>

#include <vector>

#include "EffectsFixture.h"
#include "platform/camera/Camera.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/World.h"

namespace skyrend {
namespace {

constexpr const char* MainCamera = R"({"name": "Main", "transform": {"position": [0, 10, -5]},
  "components": [{"type": "Camera", "fields": {"isMain": true}}, {"type": "CameraShake"}]})";

class CameraShakeTest : public testing::EffectsFixture {};

// With the defaults (amount 0.7, speed 7, one second of duration a second) and frames of 0.25 s, the camera
// goes straight to its target each frame (0.25 x 7 >= 1), so each frame shows the summed offset exactly.
TEST_F(CameraShakeTest, ShakesAddUpAndDecayWithTheirRemainingDuration) {
  Place(MainCamera);
  SceneObject& camera = Object("Main");
  CameraShake::AddShake(world, 1.0f, 1.0f);
  CameraShake::AddShake(world, 0.5f, 2.0f);
  Random expected(Seed);
  const glm::vec3 rest(0, 10, -5);
  const struct {
    std::vector<float> amplitudes;  // of the shakes still running at this frame, in order
    size_t left;                    // shakes kept after it
  } frames[] = {
      {{0.7f * 1.0f, 0.7f * 0.5f * 2.0f}, 2},
      {{0.7f * 0.75f, 0.7f * 0.25f * 2.0f}, 2},
      {{0.7f * 0.5f}, 1},  // the second has reached 0: removed, no contribution
      {{0.7f * 0.25f}, 1},
      {{}, 0},
  };
  for (size_t f = 0; f < std::size(frames); ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    glm::vec3 offset(0.0f);
    for (float a : frames[f].amplitudes) offset += expected.InsideUnitSphere() * a;
    world.Frame(0.25f);
    EXPECT_LT(glm::length(camera.LocalPosition() - (rest + offset)), 1e-5f);
    EXPECT_EQ(camera.GetComponent<CameraShake>()->Shakes().size(), frames[f].left);
  }
  // Nothing left: it stays at rest.
  world.Frame(0.25f);
  EXPECT_EQ(camera.LocalPosition(), rest);
}

TEST_F(CameraShakeTest, AShortFrameMovesOnlyPartOfTheWayAndTheCameraSettlesBack) {
  Place(MainCamera);
  SceneObject& camera = Object("Main");
  camera.SetLocalPosition({0, 12, -5});  // knocked off its rest position, no shake running
  world.Frame(0.1f);                     // 0.7 of the way back, along the arc between the two
  EXPECT_LT(glm::length(camera.LocalPosition() - MathUtil::Slerp({0, 12, -5}, {0, 10, -5}, 0.7f)), 1e-5f);
  Frames(60, 1.0f / 60.0f);
  EXPECT_NEAR(camera.LocalPosition().y, 10.0f, 1e-3f);
}

TEST_F(CameraShakeTest, ASecondCameraShakeRemovesItselfAndEveryShakeGoesToTheFirst) {
  Place(MainCamera);
  Place(R"({"name": "Other", "components": [{"type": "Camera"}, {"type": "CameraShake"}]})");
  world.Frame(0.02f);
  EXPECT_EQ(Object("Other").GetComponent<CameraShake>(), nullptr);
  CameraShake::AddShake(world, 1.0f, 1.0f);
  EXPECT_EQ(Object("Main").GetComponent<CameraShake>()->Shakes().size(), 1u);
}

TEST_F(CameraShakeTest, AddShakeMakesOneOnTheMainCameraAndAGoneOneIsReplaced) {
  Place(R"({"name": "First", "components": [{"type": "Camera", "fields": {"isMain": true}}]})");
  CameraShake::AddShake(world, 1.0f, 1.0f);
  auto* made = Object("First").GetComponent<CameraShake>();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Shakes().size(), 1u);

  // The camera goes with its scene; the next main camera takes the shakes.
  world.Destroy(&Object("First"));
  world.Frame(0.02f);
  Place(R"({"name": "Second", "components": [{"type": "Camera", "fields": {"isMain": true}}]})");
  CameraShake::AddShake(world, 2.0f, 1.0f);
  auto* next = Object("Second").GetComponent<CameraShake>();
  ASSERT_NE(next, nullptr);
  ASSERT_EQ(next->Shakes().size(), 1u);
  EXPECT_EQ(next->Shakes()[0].Duration, 2.0f);
}

TEST_F(CameraShakeTest, AShakeWithoutDurationAddsNothingAndGoesNextFrame) {
  Place(MainCamera);
  for (float duration : {0.0f, -1.0f}) {
    SCOPED_TRACE(duration);
    CameraShake::AddShake(world, duration, 5.0f);
    world.Frame(0.25f);
    EXPECT_EQ(Object("Main").LocalPosition(), glm::vec3(0, 10, -5));
    EXPECT_TRUE(Object("Main").GetComponent<CameraShake>()->Shakes().empty());
  }
}

TEST_F(CameraShakeTest, ASettlingCameraEndsExactlyAtRest) {
  Place(MainCamera);
  SceneObject& camera = Object("Main");
  camera.SetLocalPosition({0.5f, 10, -5});
  Frames(300, 1.0f / 60.0f);
  // Halving the gap alone would leave it a sliver off for ever.
  EXPECT_EQ(camera.LocalPosition(), glm::vec3(0, 10, -5));
}

TEST_F(CameraShakeTest, TryAddShakeAddsOnlyWhereThereIsSomethingToShake) {
  EXPECT_FALSE(CameraShake::TryAddShake(world, 1.0f, 1.0f));  // an empty world: no camera, no shake
  EXPECT_TRUE(world.FindObjectsOfType<CameraShake>().empty());

  Place(R"({"name": "First", "components": [{"type": "Camera", "fields": {"isMain": true}}]})");
  EXPECT_TRUE(CameraShake::TryAddShake(world, 1.0f, 1.0f));
  CameraShake* made = Object("First").GetComponent<CameraShake>();
  ASSERT_NE(made, nullptr);
  // The camera switched off is no longer main, but the shake it carries still takes shakes.
  Object("First").GetComponent<Camera>()->SetEnabled(false);
  EXPECT_TRUE(CameraShake::TryAddShake(world, 0.5f, 1.0f));
  EXPECT_EQ(made->Shakes().size(), 2u);
}

TEST_F(CameraShakeTest, EachWorldShakesItsOwnCamera) {
  Place(MainCamera);
  testing::EngineWorld other;
  other.SetService<Random>(&random);
  SceneObject& otherCamera = other.CreateObject("Other main");
  otherCamera.AddComponent<Camera>()->SetMainTagged(true);
  // The first world's shake is no reason to refuse one in another world, nor to take its shakes.
  CameraShake::AddShake(other, 1.0f, 1.0f);
  CameraShake* made = otherCamera.GetComponent<CameraShake>();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(CameraShake::Instance(other), made);
  EXPECT_EQ(made->Shakes().size(), 1u);
  EXPECT_TRUE(Object("Main").GetComponent<CameraShake>()->Shakes().empty());
  EXPECT_EQ(CameraShake::Instance(world), Object("Main").GetComponent<CameraShake>());
}

TEST_F(CameraShakeTest, AShakeOnTheObjectOfACameraBrainIsRefused) {
  File("scenes/Braced.scene.json", R"({"objects": [{"name": "Main", "components": [
    {"type": "Camera", "fields": {"isMain": true}}, {"type": "CameraBrain"}, {"type": "CameraShake"}]}]})");
  auto op = content->Scenes().LoadSceneNow("scenes/Braced.scene.json");
  std::string lines;
  for (auto& item : op.Problems().Items()) lines += item.ToString() + "\n";
  EXPECT_EQ(lines,
            "scenes/Braced.scene.json: $.objects[0].components[2].fields: a CameraBrain on the same object "
            "overwrites "
            "the shake each frame: put the Camera and its CameraShake on a child of the brain's object\n");
}

TEST_F(CameraShakeTest, AuthoredSettingsAreUsed) {
  Place(R"({"name": "Main", "components": [{"type": "Camera", "fields": {"isMain": true}},
    {"type": "CameraShake", "fields": {"_shakeAmount": 2, "_shakeSpeed": 100, "_decreaseFactor": 4}}]})");
  CameraShake::AddShake(world, 1.0f, 1.0f);
  Random expected(Seed);
  const glm::vec3 first = expected.InsideUnitSphere() * 2.0f;
  world.Frame(0.125f);
  EXPECT_LT(glm::length(Object("Main").LocalPosition() - first), 1e-5f);
  // Four seconds of duration a second: 1 - 0.5 leaves half.
  EXPECT_FLOAT_EQ(Object("Main").GetComponent<CameraShake>()->Shakes()[0].Duration, 0.5f);
}

}  // namespace
}  // namespace skyrend
