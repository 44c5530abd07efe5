// The worked example of docs/engine.md ("adding a component that content can author"), kept compiling and
// true here.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "ContentFixture.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneObject.h"

namespace skyrend::testing {
namespace {

// Turns its object at a constant rate. Describe names the fields content may set and the check
// they must pass before OnFrame can rely on them.
class Spinner : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(Spinner)

  static void Describe(TypeBuilder<Spinner>& type) {
    type.Field("_degreesPerSecond", &Spinner::_degreesPerSecond)
        .Field("_axis", &Spinner::_axis)
        .Check([](const Spinner& s, CheckContext& c) {
          // OnFrame normalizes the axis, and a zero vector has no direction to normalize to, so it
          // is refused when the content is read.
          if (glm::length(s._axis) < 1e-6f) c.Problem("_axis", "must not be zero");
        });
  }

 private:
  void OnFrame(float dt) override {
    // The step is multiplied on the left, so the axis is taken in the parent's space and not in
    // the object's own turned space.
    Owner().SetLocalRotation(glm::angleAxis(glm::radians(_degreesPerSecond * dt), glm::normalize(_axis)) *
                             Owner().LocalRotation());
  }

  float _degreesPerSecond = 90.0f;
  glm::vec3 _axis{0.0f, 1.0f, 0.0f};
};

// Keeps everything a spinner has and adds a wobble of its own.
class Wobbler : public Spinner {
 public:
  SKYREND_COMPONENT_NAME(Wobbler)
  static void Describe(TypeBuilder<Wobbler>& type) { type.Field("_wobble", &Wobbler::_wobble); }
  float _wobble = 0.5f;
};

class AuthoredComponentRecipeTest : public ContentFixture {
 protected:
  AuthoredComponentRecipeTest() {
    types.AddComponent<Spinner>();
    // Naming Spinner as the base gives Wobbler its fields and its check too.
    types.AddComponent<Wobbler, Spinner>();
  }
};

TEST_F(AuthoredComponentRecipeTest, TheAuthoredSpinnerTurnsItsObject) {
  File("scenes/Spin.scene.json", R"({"objects": [
    {"name": "Windmill", "components": [{"type": "Spinner", "fields": {"_degreesPerSecond": 45}}]}]})");
  LoadNow("scenes/Spin.scene.json");
  // Sixty frames of 1/60 s make one second: 0.75 degrees a frame, 45 in all.
  for (int i = 0; i < 60; ++i) world.Frame(1 / 60.0f);
  const glm::vec3 forward = world.FindObjectByName("Windmill")->LocalRotation() * glm::vec3(0, 0, 1);
  // Turning +Z by 45 degrees about the default Y axis gives x = sin 45 and z = cos 45, both about
  // 0.707.
  EXPECT_NEAR(forward.x, std::sin(glm::radians(45.0f)), 1e-3f);
  EXPECT_NEAR(forward.z, std::cos(glm::radians(45.0f)), 1e-3f);
}

// The component is a Wobbler while the bad field is Spinner's, so this also shows that an
// inherited check runs.
TEST_F(AuthoredComponentRecipeTest, AZeroAxisIsTheProblemLineTheDocShows) {
  File("scenes/Spin.scene.json", R"({"objects": [
    {"name": "Windmill", "components": [{"type": "Wobbler", "fields": {"_axis": [0, 0, 0], "_wobble": 2}}]}]})");
  auto op = Scenes().LoadSceneNow("scenes/Spin.scene.json");
  ASSERT_EQ(op.Problems().Count(), 1) << Lines(op.Problems());
  EXPECT_EQ(op.Problems().Items()[0].ToString(),
            "scenes/Spin.scene.json: $.objects[0].components[0].fields._axis: must not be zero");
}

}  // namespace
}  // namespace skyrend::testing
