// The UI pass: pictures, text with the inline coin, and canvas-group fading, drawn over the scene.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/gl/FontAtlas.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FontGlyphs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TextMetrics.h"

namespace skyrend {
namespace {

class UiRenderTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    if (IsSkipped()) return;
    _canvas = &_world->CreateObject("Canvas");
    _canvas->AddComponent<Canvas>();
  }
  // An element of `size` whose centre is `offset` pixels from the screen's centre.
  SceneObject& Element(const char* name, glm::vec2 offset, glm::vec2 size) {
    SceneObject& o = _world->CreateObject(name, _canvas);
    RectTransform& rt = *o.AddComponent<RectTransform>();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetSizeDelta(size);
    // On a plain canvas an element's world position is its place on the screen.
    o.SetPosition({Width / 2.0f + offset.x, Height / 2.0f + offset.y, 0});
    return o;
  }
  static bool Gold(const Rgb& p) { return p.r > 170 && p.g > 100 && p.b < 110 && p.r > p.b + 80; }
  static bool White(const Rgb& p) { return p.r > 200 && p.g > 200 && p.b > 200; }
  static bool Reddish(const Rgb& p) { return p.r > 150 && p.g < 60 && p.b < 60; }
  SceneObject* _canvas = nullptr;
};

TEST_F(UiRenderTest, ImagesTextAndTheInlineCoinAreDrawnWhereTheirRectanglesAre) {
  Element("Panel", {-80, 0}, {100, 60}).AddComponent<Image>()->SetColor({0.9f, 0.1f, 0.1f, 1});
  TextLabel& coin = *Element("Coin", {80, 0}, {100, 60}).AddComponent<TextLabel>();
  coin.SetText("<sprite=0>");
  coin.SetFontSize(44);
  coin.SetAlignment(TextLabel::Alignment::Center);
  TextLabel& words = *Element("Words", {0, 60}, {200, 40}).AddComponent<TextLabel>();
  words.SetText("<b>HELLO</b>");
  words.SetFontSize(30);
  words.SetAlignment(TextLabel::Alignment::Center);
  ASSERT_TRUE(s_renderer->HasFont()) << "DejaVu Sans is needed (fonts-dejavu-core)";
  Step(1);  // the frame lays the UI out
  Draw();
  EXPECT_GT(Count(35, 65, 125, 115, Reddish), 90 * 50 * 9 / 10);
  EXPECT_EQ(Count(200, 0, 320, 180, Reddish), 0);
  EXPECT_GT(Count(190, 60, 290, 120, Gold), 400) << "the coin for <sprite=0>";
  const int letters = Count(60, 130, 260, 170, White);
  EXPECT_GT(letters, 300);
  EXPECT_LT(letters, 200 * 40 / 2) << "text, not a filled box";
}

TEST_F(UiRenderTest, ACanvasGroupFadesEverythingBelowItAndAFilledImageShowsItsPart) {
  SceneObject& panel = Element("Panel", {-80, 0}, {100, 60});
  Image& image = *panel.AddComponent<Image>();
  image.SetColor({0.9f, 0.1f, 0.1f, 1});
  image.SetType(Image::Type::Filled);
  image.SetFillAmount(0.5f);
  Step(1);
  Draw();
  EXPECT_GT(Count(35, 70, 80, 110, Reddish), 45 * 40 * 9 / 10);
  EXPECT_EQ(Count(90, 70, 125, 110, Reddish), 0) << "the unfilled right half stays empty";
  CanvasGroup& group = *panel.AddComponent<CanvasGroup>();
  group.SetAlpha(0.0f);
  Step(1);
  Draw();
  EXPECT_EQ(Count(0, 0, Width, Height, Reddish), 0);
  group.SetAlpha(0.5f);
  Step(1);
  Draw();
  const Rgb half = At(50, 90);
  EXPECT_NEAR(half.r, 0.9 * 255 * 0.5, 25) << "half faded over the black frame";
}

TEST_F(UiRenderTest, AMixedHudDrawsInFewCallsAndWhatComesLaterCoversWhatCameBefore) {
  // Panels, words in both faces, coins and rings, one after another: five textures taken in turn, a change
  // of texture at every element but the panels' plain colour.
  Sprite ring;
  ring.texture = "builtin/ring";
  for (int i = 0; i < 3; ++i) {
    const float y = -60.0f + 50.0f * static_cast<float>(i);
    Element("Panel", {-90, y}, {120, 40}).AddComponent<Image>()->SetColor({0.9f, 0.1f, 0.1f, 1});
    TextLabel& words = *Element("Words", {-90, y}, {120, 40}).AddComponent<TextLabel>();
    words.SetText(i % 2 ? "<b>WWWW</b>" : "WWWW");
    words.SetFontSize(34);
    words.SetAlignment(TextLabel::Alignment::Center);
    TextLabel& coin = *Element("Coin", {60, y}, {40, 40}).AddComponent<TextLabel>();
    coin.SetText("<sprite=0>");
    coin.SetFontSize(34);
    Image& circle = *Element("Ring", {120, y}, {40, 40}).AddComponent<Image>();
    circle.SetSprite(ring);
  }
  // The last panel, drawn after its words, hides their right half.
  Element("Cover", {-60, 40}, {60, 40}).AddComponent<Image>()->SetColor({0.1f, 0.1f, 0.8f, 1});
  ASSERT_TRUE(s_renderer->HasFont());
  Step(1);
  const gl::RenderStats stats = Draw();
  // No camera: every call is the UI's. Two textures and plain colour share a call: five calls, where
  // drawing one texture at a time would take thirteen.
  EXPECT_LE(stats.drawCalls, 5);
  auto blue = [](const Rgb& p) { return p.b > 150 && p.r < 60 && p.g < 60; };
  // Screen pixels from the bottom-left: the top row's words span x 10..130, y 110..150, the cover x 70..130.
  EXPECT_GT(Count(12, 112, 68, 148, White), 60) << "the words over their panel, left of the cover";
  EXPECT_EQ(Count(72, 112, 128, 148, White), 0) << "no letter shows through the cover";
  EXPECT_GT(Count(72, 112, 128, 148, blue), 56 * 36 * 9 / 10);
  EXPECT_GT(Count(12, 12, 128, 48, White), 120) << "the bottom row's words";
  EXPECT_GT(Count(202, 12, 238, 48, Gold), 100) << "the bottom row's coin";
}

// A rounded panel stretched far wider than its picture keeps small round corners: its ends are not smeared
// into long curves.
TEST_F(UiRenderTest, AStretchedRoundedPanelKeepsItsCorners) {
  // 280 x 40 pixels, from (20, 70) to (300, 110).
  Image& image = *Element("Bar", {0, 0}, {280, 40}).AddComponent<Image>();
  image.SetColor({0.9f, 0.1f, 0.1f, 1});
  Sprite rounded;
  rounded.texture = "builtin/rounded";
  rounded.pixelSize = {64, 64};
  image.SetSprite(rounded);
  Step(1);
  Draw();
  // Past the corner's arc along the top and bottom edges: filled (a stretched picture's arc runs 60 in).
  EXPECT_GT(Count(45, 72, 60, 75, Reddish), 15 * 3 * 9 / 10);
  EXPECT_GT(Count(260, 105, 275, 108, Reddish), 15 * 3 * 9 / 10);
  // The very corners stay empty, and so does the outside.
  EXPECT_EQ(Count(20, 70, 22, 72, Reddish), 0);
  EXPECT_EQ(Count(298, 108, 300, 110, Reddish), 0);
  EXPECT_EQ(Count(0, 0, 320, 60, Reddish), 0);
  EXPECT_GT(Count(30, 80, 290, 100, Reddish), 260 * 20 * 9 / 10);
}

// Every symbol the game's texts may use has a drawing of its own in both faces' atlases, not the font's
// "missing" box.
TEST_F(UiRenderTest, BothFacesDrawEverySymbolTheGameUses) {
  for (bool bold : {false, true}) {
    gl::FontAtlas atlas;
    ASSERT_TRUE(atlas.Load(TextMetrics::FindFontFile(bold))) << "no system font";
    for (char32_t c : fontglyphs::Symbols)
      EXPECT_TRUE(atlas.Drew(c)) << "U+" << std::hex << static_cast<unsigned>(c);
    EXPECT_TRUE(atlas.Drew(U'\u00E9'));
    EXPECT_FALSE(atlas.Drew(U'\u2603')) << "not listed, so not baked";
  }
}

}  // namespace
}  // namespace skyrend
