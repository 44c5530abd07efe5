// What lies outside the view costs the frame nothing, while what lies outside it but stands in the sun's box
// still casts its shadow into it; and the sky is left out where a ground plane fills the whole view. Checked
// on draw calls and pixels of the real renderer, and the volume test on its own against a table of boxes.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "RenderFixture.h"
#include "platform/camera/Camera.h"
#include "platform/content/Content.h"
#include "platform/content/TypeRegistry.h"
#include "platform/engine/EngineTypes.h"
#include "platform/gl/ViewVolume.h"
#include "platform/math/MathUtil.h"
#include "platform/render/MeshPrimitives.h"

namespace skyrend {
namespace {

using ViewCullingRenderTest = RenderFixture;

// A level plane of grass, `size` metres a side, at the origin, as content names it (a unit plane stretched).
bool LoadGround(World& world, float size) {
  TypeRegistry types;
  RegisterEngineTypes(types);
  Content content(world, types, "/nonexistent/skyrend-ground");
  content.Files().SetInMemory("assets/Grass.asset.json", R"({"type": "Material", "fields": {"_shader": "Toon",
      "_colors": [{"name": "_Color", "value": [0.2, 0.8, 0.2, 1]}, {"name": "_ColorDim", "value": [0.2, 0.8, 0.2, 1]}]}})");
  const std::string side = std::to_string(size);
  content.Files().SetInMemory(
      "scenes/Ground.scene.json",
      R"({"objects": [{"name": "Ground", "transform": {"position": [0, 0, 0], "scale": [)" + side + ", 1, " +
          side +
          R"(]}, "components": [{"type": "MeshFilter", "fields": {"mesh": {"primitive": "plane", "size": [1, 0, 1]}}},
          {"type": "MeshRenderer", "fields": {"material": "assets/Grass.asset.json"}}]}]})");
  return content.Scenes().LoadSceneNow("scenes/Ground.scene.json").GetScene() != nullptr;
}

TEST(ViewVolumeTest, ABoxShowsWhenAnyPartOfItIsInsideThePlanes) {
  // Looking down -z from the origin, 90 degrees across, from 1 to 100 along the view.
  const glm::mat4 viewProj = glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f);
  const gl::ViewVolume volume(viewProj);
  RenderBounds unit;
  unit.Encapsulate({-0.5f, -0.5f, -0.5f});
  unit.Encapsulate({0.5f, 0.5f, 0.5f});
  auto at = [](glm::vec3 p, glm::vec3 scale = glm::vec3(1.0f), float turn = 0.0f) {
    return glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), p), turn, glm::vec3(0, 1, 0)), scale);
  };
  struct Case {
    const char* what;
    glm::mat4 model;
    bool shows;
  };
  const Case cases[] = {
      {"straight ahead", at({0, 0, -10}), true},
      {"behind the eye", at({0, 0, 10}), false},
      {"closer than the near plane", at({0, 0, -0.2f}, glm::vec3(0.5f)), false},
      {"past the far plane", at({0, 0, -101}), false},
      {"straddling the far plane", at({0, 0, -100.3f}), true},
      {"just left of the edge", at({-11.2f, 0, -10}), false},
      {"its corner over the left edge", at({-10.4f, 0, -10}), true},
      {"left of the edge, stretched back into view", at({-12, 0, -10}, {5, 1, 1}), true},
      {"turned so its length reaches into view", at({-12, 0, -10}, {1, 1, 6}, glm::radians(90.0f)), true},
      {"above the top edge", at({0, 12, -10}), false},
  };
  for (const Case& c : cases) EXPECT_EQ(volume.MayShow(unit, c.model), c.shows) << c.what;
  EXPECT_TRUE(volume.MayShow(RenderBounds{}, at({0, 0, 10}))) << "a mesh without vertices is not judged";
}

TEST_F(ViewCullingRenderTest, AMeshOutOfViewOnlyCastsItsShadowAndOneOutOfTheSunsBoxCostsNothing) {
  TopCamera(30.0f);
  MeshObject("Ground", MeshPrimitives::Plane({90, 90}), TwoTone({0.8f, 0.8f, 0.8f, 1}, {0.3f, 0.3f, 0.3f, 1}),
             {0, 0, 0});
  const int ground = Draw().drawCalls;
  // Left of the view (it ends about 31 m out at this height and the window's shape) but towards the sun,
  // at -x, -z and high: the tower's shadow falls across the view.
  MeshObject("Tower", MeshPrimitives::Box({2, 30, 2}), TwoTone({0.9f, 0.1f, 0.1f, 1}, {0.9f, 0.1f, 0.1f, 1}),
             {-34, 15, 0});
  const gl::RenderStats withTower = Draw();
  EXPECT_EQ(withTower.drawCalls, ground + 1) << "into the shadow map only";
  EXPECT_EQ(withTower.instances, 1) << "the ground alone is drawn into the frame";
  // The shadow of the tower's point 20 m up, against open ground as far from the middle.
  const Rgb shaded = AtWorld({-34 + 20 * 0.45f / 0.85f, 0, 20 * 0.5f / 0.85f});
  const Rgb open = AtWorld({-34 + 20 * 0.45f / 0.85f, 0, -20 * 0.5f / 0.85f});
  EXPECT_GT(open.r, 170);
  EXPECT_LT(shaded.r, open.r - 60) << "the tower's shadow";
  // Far beyond both the view and the sun's box around it.
  MeshObject("Far", MeshPrimitives::Box({3, 3, 3}), TwoTone({0.1f, 0.1f, 0.9f, 1}, {0.1f, 0.1f, 0.9f, 1}),
             {400, 0, 0});
  EXPECT_EQ(Draw().drawCalls, withTower.drawCalls);
}

TEST_F(ViewCullingRenderTest, TheSkyIsDrawnOnlyWhereTheGroundDoesNotFillTheView) {
  auto grass = [](const Rgb& p) { return p.g > 120 && p.r < 120 && p.b < 120; };
  auto skyish = [](const Rgb& p) { return p.b > p.g + 20 && p.b > p.r + 40; };
  struct Case {
    float groundSize;
    bool lookDown;  // straight down from 30 m; else from 5 m, towards the horizon
    bool skyShows;
  };
  const Case cases[] = {{200, true, false}, {20, true, true}, {200, false, true}};
  int calls[3] = {};
  for (int i = 0; i < 3; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(std::to_string(c.groundSize) + (c.lookDown ? " looking down" : " looking ahead"));
    SetUp();
    ASSERT_TRUE(LoadGround(*_world, c.groundSize));
    Camera& camera = TopCamera(30.0f);
    camera.SetBackgroundColor({0.1f, 0.2f, 0.9f, 1});
    if (!c.lookDown) {
      camera.Owner().SetPosition({0, 5, 0});
      camera.Owner().SetRotation(MathUtil::LookRotation(glm::normalize(glm::vec3(0, -0.2f, 1)), {0, 1, 0}));
    }
    calls[i] = Draw().drawCalls;
    // The middle shows the ground, the window's corner the ground only where it fills the view.
    const Rgb middle = At(Width / 2, Height / 2), corner = At(Width - 2, Height - 2);
    EXPECT_TRUE(grass(middle)) << middle.r << " " << middle.g << " " << middle.b;
    EXPECT_TRUE(c.skyShows ? skyish(corner) : grass(corner))
        << corner.r << " " << corner.g << " " << corner.b;
  }
  EXPECT_EQ(calls[0], calls[1] - 1) << "the same scene, less the sky's one call";
}

TEST_F(ViewCullingRenderTest, TheHazeShowsWhereTheGroundInViewReachesItAndNowhereElse) {
  // Straight down from 30 m over a wide ground: it fills the view either way, its corners some 46 m off.
  // The haze starts at 0.12 of the far plane's distance: 120 m out, or 12 m.
  struct Case {
    float farClip;
    bool hazy;
  };
  Rgb middle[2];
  for (const Case c : {Case{1000, false}, Case{100, true}}) {
    SCOPED_TRACE(c.farClip);
    SetUp();
    ASSERT_TRUE(LoadGround(*_world, 200));
    Camera& camera = TopCamera(30.0f);
    camera.SetBackgroundColor({0.1f, 0.2f, 0.9f, 1});
    camera.SetClipPlanes(0.3f, c.farClip);
    Draw();
    middle[c.hazy] = At(Width / 2, Height / 2);
  }
  const Rgb clear = middle[0], hazy = middle[1];
  EXPECT_LT(clear.b, 70) << "the grass as it is";
  EXPECT_GT(clear.g, 180);
  EXPECT_GT(hazy.b, clear.b + 30) << "paler, towards the haze's blue-white";
}

}  // namespace
}  // namespace skyrend
