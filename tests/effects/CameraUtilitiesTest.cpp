// The field-of-view sync, the depth texture request, the full-screen pass and the safe-area panel.
#include <gtest/gtest.h>

#include "EffectsFixture.h"
#include "platform/camera/Camera.h"
#include "platform/camera/ImagePass.h"
#include "platform/render/Material.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace skyrend {
namespace {

class CameraUtilitiesTest : public testing::EffectsFixture {};

TEST_F(CameraUtilitiesTest, FovSyncCopiesItsParentsFieldOfViewEveryFrameAndWithoutOneLeavesItAlone) {
  // The parent is referenced by its id, written with a leading #. Alone has a FovSync with no
  // parent set, which must neither fail nor change its own 70.
  Place(
      R"({"id": "parent", "name": "Parent", "components": [{"type": "Camera", "fields": {"fieldOfView": 40}}]},
    {"name": "Synced", "components": [{"type": "Camera", "fields": {"fieldOfView": 70}},
      {"type": "FovSync", "fields": {"_parent": "#parent"}}]},
    {"name": "Alone", "components": [{"type": "Camera", "fields": {"fieldOfView": 70}}, {"type": "FovSync"}]})");
  world.Frame(0.02f);
  EXPECT_EQ(Object("Synced").GetComponent<Camera>()->FieldOfView(), 40.0f);
  EXPECT_EQ(Object("Alone").GetComponent<Camera>()->FieldOfView(), 70.0f);
  // A change made after the first sync tells a copy repeated each frame from one made once at the
  // start.
  Object("Parent").GetComponent<Camera>()->SetFieldOfView(55.0f);
  world.Frame(0.02f);
  EXPECT_EQ(Object("Synced").GetComponent<Camera>()->FieldOfView(), 55.0f);
}

TEST_F(CameraUtilitiesTest, CameraDepthEnablerAsksItsCameraForADepthTexture) {
  // No frame runs before the check, so the request has to be made while the scene loads.
  Place(R"({"name": "Cam", "components": [{"type": "Camera"}, {"type": "CameraDepthEnabler"}]})");
  EXPECT_EQ(Object("Cam").GetComponent<Camera>()->GetDepthTextureMode(), DepthTextureMode::Depth);
}

TEST_F(CameraUtilitiesTest, CustomPostProcessDrawsThroughItsMaterialOrLeavesTheImageAlone) {
  // The material goes into the in-memory content before the scene that names it by path is loaded.
  File("m/Pass.asset.json", R"({"type": "Material", "fields": {"_shader": "Grayscale"}})");
  Place(R"({"name": "With", "components": [{"type": "Camera"},
      {"type": "CustomPostProcess", "fields": {"_material": "m/Pass.asset.json"}}]},
    {"name": "Without", "components": [{"type": "Camera"}, {"type": "CustomPostProcess"}]})");
  // The two numbers come back as the source and destination of the recorded blit, so the effect
  // has to read from 1 and write to 2.
  ImagePass with(1, 2);
  Object("With").GetComponent<Camera>()->RunImageEffects(with);
  ASSERT_EQ(with.Blits().size(), 1u);
  EXPECT_EQ(with.Blits()[0].source, 1);
  EXPECT_EQ(with.Blits()[0].destination, 2);
  ASSERT_NE(with.Blits()[0].material, nullptr);
  EXPECT_EQ(with.Blits()[0].material->ShaderName(), "Grayscale");
  ImagePass without(1, 2);
  Object("Without").GetComponent<Camera>()->RunImageEffects(without);
  // With no material set the pass stays unwritten, which leaves the image as it was.
  EXPECT_FALSE(without.Written());
}

TEST_F(CameraUtilitiesTest, SafeZoneFitsItsAnchorsToTheSafeArea) {
  // Each anchor is an edge of the safe area divided by the screen size, where the area is given as
  // x, y, width and height. For the last row, min is 50 / 1000 and 25 / 500, and max is (50 + 900)
  // / 1000 = 0.95 and (25 + 400) / 500 = 0.85.
  const struct {
    const char* name;
    UiRect area;
    glm::vec2 min, max;
  } cases[] = {
      {"whole screen", {0, 0, 1000, 500}, {0, 0}, {1, 1}},
      {"notch on the left", {100, 0, 900, 500}, {0.1f, 0}, {1, 1}},
      {"rounded corners all round", {50, 25, 900, 400}, {0.05f, 0.05f}, {0.95f, 0.85f}},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The screen is set up before the panel is placed, because the anchors are read right after
    // loading with no frame in between.
    Screen& screen = world.System<Screen>();
    screen.SetSize(1000, 500);
    screen.SetSafeArea(c.area);
    // Panels from earlier rows stay in the same world, so each row needs its own name for the
    // lookup to find the right one.
    const std::string name = "Panel" + std::to_string(n++);
    Place(R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "SafeZone"}]})");
    const auto* rect = Object(name).GetComponent<RectTransform>();
    EXPECT_NEAR(rect->AnchorMin().x, c.min.x, 1e-6f);
    EXPECT_NEAR(rect->AnchorMin().y, c.min.y, 1e-6f);
    EXPECT_NEAR(rect->AnchorMax().x, c.max.x, 1e-6f);
    EXPECT_NEAR(rect->AnchorMax().y, c.max.y, 1e-6f);
  }
}

TEST_F(CameraUtilitiesTest, SafeZoneFitsOnceAndDoesNotFollowALaterChange) {
  Screen& screen = world.System<Screen>();
  screen.SetSize(1000, 500);
  screen.SetSafeArea({100, 0, 900, 500});
  Place(R"({"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "SafeZone"}]})");
  // Now the safe area is the whole screen. A panel that followed it would have a left anchor of 0,
  // so keeping 0.1 shows that the fit is not repeated.
  screen.SetSafeArea({0, 0, 1000, 500});
  Frames(3, 0.02f);
  EXPECT_NEAR(Object("Panel").GetComponent<RectTransform>()->AnchorMin().x, 0.1f, 1e-6f);
}

}  // namespace
}  // namespace skyrend
