// What the render quality changes in the drawn frame: the scene drawn smaller and stretched over the window
// while the UI keeps the window's own resolution, and the sun's shadows switched off and on again.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/RenderQuality.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace skyrend {
namespace {

const Color Red{0.9f, 0.1f, 0.1f, 1};
const Color Blue{0.1f, 0.1f, 0.8f, 1};

class RenderQualityRenderTest : public RenderFixture {
 protected:
  void TearDown() override {
    // The renderer is the suite's: the next test draws at the full look again.
    if (s_renderer) s_renderer->SetSettings(SettingsFor(RenderQuality::High));
    RenderFixture::TearDown();
  }
  static std::shared_ptr<Material> Unlit(const Color& c) {
    auto m = std::make_shared<Material>("Unlit");
    m->SetColor("_Color", c);
    return m;
  }
  // Neither pure red nor pure blue: a pixel the stretch blended across the edge between them.
  static bool Blended(const Rgb& p) { return p.r > 40 && p.b > 40 && p.g < 60; }
  static bool White(const Rgb& p) { return p.r > 240 && p.g > 240 && p.b > 240; }
};

TEST_F(RenderQualityRenderTest, AScaledSceneIsStretchedOverTheWindowAndTheUiStaysAtFullResolution) {
  TopCamera(20.0f);
  // Red and blue ground meet under the camera, in the middle of the screen.
  MeshObject("Red", MeshPrimitives::Plane({40, 40}), Unlit(Red), {20, 0, 0});
  MeshObject("Blue", MeshPrimitives::Plane({40, 40}), Unlit(Blue), {-20, 0, 0});
  // The HUD: a line one pixel wide on column 101.
  SceneObject& canvas = _world->CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& line = _world->CreateObject("Line", &canvas);
  RectTransform& rt = *line.AddComponent<RectTransform>();
  rt.SetAnchors({0, 0}, {0, 0});
  rt.SetSizeDelta({1, 80});
  line.SetPosition({101.5f, Height / 2.0f, 0});
  line.AddComponent<Image>()->SetColor({1, 1, 1, 1});
  Step(1);
  const int rows0 = Height / 2 - 30, rows1 = Height / 2 + 30;
  Rgb full[2]{};
  for (float scale : RenderScaleSteps) {
    SCOPED_TRACE(scale);
    s_renderer->SetSettings({true, scale});
    Draw();
    const Rgb left = At(40, Height / 2.0f), right = At(280, Height / 2.0f);
    if (scale == 1.0f) {
      full[0] = left;
      full[1] = right;
      EXPECT_EQ(Count(140, rows0, 180, rows1, Blended), 0) << "a crisp edge at the full resolution";
    } else {
      // The whole window shows the scene where it showed it before, only softer along the edge.
      EXPECT_TRUE(Near(left, full[0], 4) && Near(right, full[1], 4));
      EXPECT_GE(Count(140, rows0, 180, rows1, Blended), rows1 - rows0) << "the smaller frame, stretched";
      EXPECT_EQ(Count(140, rows0, 180, rows1, Blended), Count(150, rows0, 170, rows1, Blended))
          << "blended along the edge only";
    }
    EXPECT_EQ(Count(101, rows0, 102, rows1, White), rows1 - rows0) << "the line fills its column";
    EXPECT_EQ(Count(98, rows0, 101, rows1, White) + Count(102, rows0, 105, rows1, White), 0)
        << "and nothing beside it: drawn at the window's resolution";
    EXPECT_EQ(Count(98, rows0, 105, rows1, [](const Rgb& p) { return p.g > 60 && p.g < 240; }), 0)
        << "no half-white pixels around the line";
  }
}

TEST_F(RenderQualityRenderTest, WithoutShadowsTheGroundBehindABoxIsLitAndTheyComeBackWhenSwitchedOn) {
  TopCamera(30.0f);
  MeshObject("Ground", MeshPrimitives::Plane({40, 40}), TwoTone({0.8f, 0.8f, 0.8f, 1}, {0.3f, 0.3f, 0.3f, 1}),
             {0, 0, 0});
  MeshObject("Tower", MeshPrimitives::Box({2, 6, 2}), TwoTone(Red, Red), {0, 3, 0});
  // The sun stands at -x, -z, high: (2.5, 2.5) on the ground looks at it through the tower.
  const glm::vec3 behind{2.5f, 0, 2.5f}, open{-5, 0, -5};
  struct Case {
    bool shadows;
    bool darker;
  };
  for (const Case c : {Case{true, true}, Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.shadows);
    s_renderer->SetSettings({c.shadows, 1.0f});
    Draw();
    const Rgb shaded = AtWorld(behind), lit = AtWorld(open);
    EXPECT_GT(lit.r, 170);
    if (c.darker)
      EXPECT_LT(shaded.r, lit.r - 60) << "the tower's shadow";
    else
      EXPECT_NEAR(shaded.r, lit.r, 6) << "no shadow";
  }
}

}  // namespace
}  // namespace skyrend
