/*
 * Checks colour conversion, blending and comparison against values worked out by hand. Hue,
 * saturation and value all run from 0 to 1, with a full hue circle equal to 1. Conversions are
 * compared within a small tolerance, while clamped ends and named colours must match exactly.
 */
#include "platform/math/Color.h"

#include <gtest/gtest.h>

#include <vector>

namespace skyrend {
namespace {

void ExpectColor(const Color& actual, const Color& expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f);
  EXPECT_NEAR(actual.g, expected.g, 1e-5f);
  EXPECT_NEAR(actual.b, expected.b, 1e-5f);
  EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST(ColorTest, HsvToRgbAtTheSectorCorners) {
  struct Case {
    float h, s, v;
    Color expected;
  };
  // The pure hues sit at multiples of 1/6, and 1 wraps round to red. In the mixed case, hue 0.25
  // is halfway through the second sector. Green is the value 0.8, blue is 0.8 * (1 - 0.5) = 0.4,
  // and red is 0.8 * (1 - 0.5 * 0.5) = 0.6.
  const std::vector<Case> cases = {
      {0.0f, 1, 1, Color::Red},        {1.0f / 6, 1, 1, {1, 1, 0}},
      {1.0f / 3, 1, 1, Color::Green},  {0.5f, 1, 1, Color::Cyan},
      {2.0f / 3, 1, 1, Color::Blue},   {5.0f / 6, 1, 1, Color::Magenta},
      {1.0f, 1, 1, Color::Red},        {0.25f, 0.5f, 0.8f, {0.6f, 0.8f, 0.4f}},
      {0.7f, 0.0f, 0.5f, Color::Gray}, {0.3f, 1, 0, Color::Black},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "hsv " << c.h << "," << c.s << "," << c.v);
    ExpectColor(Color::HSVToRGB(c.h, c.s, c.v), c.expected);
  }
}

TEST(ColorTest, RgbToHsvInvertsHsvToRgb) {
  // The samples leave out hue 1, which gives the same red as 0, and zero saturation or value,
  // where the lost components couldn't be recovered from the RGB colour.
  for (float h : {0.0f, 0.1f, 0.4f, 0.6f, 0.95f}) {
    for (float s : {0.3f, 1.0f}) {
      for (float v : {0.2f, 0.9f}) {
        Color::Hsv hsv = Color::RGBToHSV(Color::HSVToRGB(h, s, v));
        EXPECT_NEAR(hsv.h, h, 1e-5f);
        EXPECT_NEAR(hsv.s, s, 1e-5f);
        EXPECT_NEAR(hsv.v, v, 1e-5f);
      }
    }
  }
  // A grey has no hue, and 0 is the agreed answer, exact so that callers can rely on it.
  Color::Hsv grey = Color::RGBToHSV(Color::Gray);
  EXPECT_EQ(grey.h, 0.0f);
  EXPECT_EQ(grey.s, 0.0f);
  EXPECT_EQ(grey.v, 0.5f);
}

TEST(ColorTest, LerpIsClampedAndCoversAlpha) {
  ExpectColor(Color::Lerp(Color::Black, Color::White, 0.25f), {0.25f, 0.25f, 0.25f, 1});
  // Alpha goes from 0 to 1 along with red, so both are 0.5 at the midpoint.
  ExpectColor(Color::Lerp(Color::Clear, Color::Red, 0.5f), {0.5f, 0, 0, 0.5f});
  EXPECT_EQ(Color::Lerp(Color::Black, Color::White, 3.0f), Color::White);
  EXPECT_EQ(Color::Lerp(Color::Black, Color::White, -3.0f), Color::Black);
}

TEST(ColorTest, ApproximatelyAndNamedColours) {
  EXPECT_TRUE(Color::Approximately(Color(0.5f, 0.5f, 0.5f, 1), Color(0.5f, 0.500001f, 0.5f, 1)));
  EXPECT_FALSE(Color::Approximately(Color(0.5f, 0.5f, 0.5f, 1), Color(0.5f, 0.5f, 0.5f, 0.99f)));
  EXPECT_EQ(Color::Clear.a, 0.0f);
  // The named yellow is not pure (1, 1, 0), which is why the hue table above spells that colour
  // out instead of using the name.
  EXPECT_EQ(Color::Yellow, Color(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f));
  EXPECT_EQ(Color(Color::Magenta.ToVec4()), Color::Magenta);
}

}  // namespace
}  // namespace skyrend
