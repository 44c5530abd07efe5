/*
 * Checks the range mapping, easing curves and Bezier helper against values worked out by hand.
 * Ends of curves are compared exactly, since an animation must start and finish on its precise
 * values; most points in between allow for float rounding.
 */
#include "core/MathExtensions.h"

#include <gtest/gtest.h>

#include <vector>

namespace skyrend::extensions {
namespace {

TEST(MathExtensionsTest, RemapIsLinearUnclampedAndAllowsInvertedRanges) {
  struct Case {
    float value, fromMin, fromMax, toMin, toMax, expected;
  };
  // For example, 3 lies halfway between 1 and 5, so it maps to the middle of -1 to 1, which is 0.
  // Values outside the source range continue along the line: 15 of 0 to 10 gives 1.5.
  for (const auto& c : std::vector<Case>{{5, 0, 10, 0, 100, 50},
                                         {15, 0, 10, 0, 1, 1.5f},
                                         {-5, 0, 10, 0, 1, -0.5f},
                                         {2, 0, 10, 10, 0, 8},
                                         {5, 10, 0, 0, 100, 50},
                                         {3, 1, 5, -1, 1, 0}}) {
    EXPECT_FLOAT_EQ(MathExtensions::Remap(c.value, c.fromMin, c.fromMax, c.toMin, c.toMax), c.expected)
        << c.value;
  }
}

TEST(MathExtensionsTest, EasingCurvesHitTheirEndsExactly) {
  EXPECT_EQ(MathExtensions::ExpoIn(0.0f), 0.0f);  // 2^-10 by the plain formula
  EXPECT_EQ(MathExtensions::ExpoIn(1.0f), 1.0f);
  // Halfway, the curve is 2^(10 * (0.5 - 1)) = 2^-5 = 1/32; ExpoOut mirrors it as 1 - 1/32.
  EXPECT_FLOAT_EQ(MathExtensions::ExpoIn(0.5f), 1.0f / 32.0f);
  EXPECT_EQ(MathExtensions::ExpoOut(1.0f), 1.0f);  // 1 - 2^-10 by the plain formula
  EXPECT_EQ(MathExtensions::ExpoOut(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(MathExtensions::ExpoOut(0.5f), 1.0f - 1.0f / 32.0f);
  EXPECT_EQ(MathExtensions::CubicIn(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(MathExtensions::CubicIn(0.5f), 0.125f);
  EXPECT_EQ(MathExtensions::CubicOut(1.0f), 1.0f);
  EXPECT_FLOAT_EQ(MathExtensions::CubicOut(0.5f), 0.875f);
}

TEST(MathExtensionsTest, CubicBezierClampsTAndWeighsTheControlPoints) {
  EXPECT_EQ(MathExtensions::CubicBezier(-1.0f, 0.25f, 0.1f, 0.25f, 1.0f), glm::vec2(0, 0));
  EXPECT_EQ(MathExtensions::CubicBezier(2.0f, 0.25f, 0.1f, 0.25f, 1.0f), glm::vec2(1, 1));
  glm::vec2 mid = MathExtensions::CubicBezier(0.5f, 0.25f, 0.1f, 0.25f, 1.0f);
  // At t = 0.5 the weights are 0.375 for each control point and 0.125 for the end (1, 1). That
  // gives x = 0.375 * 0.25 * 2 + 0.125 = 0.3125 and y = 0.375 * (0.1 + 1) + 0.125 = 0.5375.
  EXPECT_FLOAT_EQ(mid.x, 0.3125f);
  EXPECT_FLOAT_EQ(mid.y, 0.5375f);
}

}  // namespace
}  // namespace skyrend::extensions
