/*
 * Checks the random generator by exact replay and by sampling. Fixed seeds make each run draw the
 * same numbers, so the statistical limits either hold or fail repeatably. The tests cover the raw
 * sequence, reseeding, float and integer ranges, points in a disc and on a sphere, and colours
 * drawn from HSV ranges.
 */
#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

namespace skyrend {
namespace {

TEST(RandomTest, SequenceIsPinnedToTheGeneratorAndSeeding) {
  // Reference values of xoshiro128** seeded from SplitMix64(12345): replays and saved runs depend on them.
  Random random(12345);
  const std::vector<uint32_t> expected = {2314518269u, 2498321016u, 2055377852u, 4042509560u, 1267802836u};
  for (uint32_t value : expected) EXPECT_EQ(random.NextUInt(), value);
}

TEST(RandomTest, SameSeedSameSequenceAndReseedRestarts) {
  Random a(7), b(7), c(8);
  std::vector<float> first;
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    float va = a.Value();
    first.push_back(va);
    EXPECT_EQ(va, b.Value());
    // Once a difference is found, the short circuit stops drawing from c; a and b still advance in
    // step.
    differs = differs || va != c.Value();
  }
  EXPECT_TRUE(differs);
  a.Reseed(7);
  for (float expected : first) EXPECT_EQ(a.Value(), expected);
}

TEST(RandomTest, FloatDrawsStayInsideTheirInclusiveBounds) {
  Random random(1);
  float lowest = 1.0f, highest = 0.0f;
  for (int i = 0; i < 100000; ++i) {
    float v = random.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    float r = random.Range(0.1f, 0.3f);
    ASSERT_GE(r, 0.1f);
    ASSERT_LE(r, 0.3f);
    // Float bounds may come in either order, so 5 to -5 covers the same interval as -5 to 5.
    float inverted = random.Range(5.0f, -5.0f);
    ASSERT_GE(inverted, -5.0f);
    ASSERT_LE(inverted, 5.0f);
  }
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, IntegerRangeExcludesItsUpperBoundAndReachesEveryValue) {
  Random random(2);
  std::vector<int> counts(4, 0);
  for (int i = 0; i < 20000; ++i) {
    int v = random.Range(1, 5);
    ASSERT_GE(v, 1);
    ASSERT_LT(v, 5);
    ++counts[v - 1];
  }
  // Four values share 20000 draws, so 5000 each is expected; the standard deviation is about 61,
  // which leaves 400 as a wide margin.
  for (int count : counts) EXPECT_NEAR(count, 5000, 400);  // roughly uniform
  for (int i = 0; i < 1000; ++i) {
    // This width is 2^32 - 1, too large for an int, so subtracting the bounds as signed values
    // would overflow.
    int wide = random.Range(INT_MIN, INT_MAX);
    ASSERT_LT(wide, INT_MAX);
    int negative = random.Range(-3, -1);
    ASSERT_TRUE(negative == -3 || negative == -2);
  }
  // Integer ranges that are empty or reversed return the first argument, unlike reversed float
  // ranges.
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(9, 3), 9);
}

TEST(RandomTest, CircleAndSpherePoints) {
  Random random(3);
  float longestInDisc = 0.0f;
  glm::vec3 meanDirection(0.0f);
  for (int i = 0; i < 5000; ++i) {
    glm::vec2 disc = random.InsideUnitCircle();
    ASSERT_LE(glm::length(disc), 1.0f + 1e-6f);
    longestInDisc = std::max(longestInDisc, glm::length(disc));
    ASSERT_LE(glm::length(random.InsideUnitSphere()), 1.0f + 1e-6f);
    glm::vec3 direction = random.OnUnitSphere();
    ASSERT_NEAR(glm::length(direction), 1.0f, 1e-5f);
    meanDirection += direction;
  }
  EXPECT_GT(longestInDisc, 0.99f);
  EXPECT_LT(glm::length(meanDirection / 5000.0f), 0.05f);  // no preferred direction
}

TEST(RandomTest, ColorHsvRespectsItsRanges) {
  Random random(4);
  for (int i = 0; i < 2000; ++i) {
    Color color = random.ColorHSV(0.0f, 1.0f, 0.8f, 1.0f, 0.8f, 1.0f);
    Color::Hsv hsv = Color::RGBToHSV(color);
    ASSERT_GE(hsv.s, 0.8f - 1e-5f);
    ASSERT_LE(hsv.s, 1.0f + 1e-5f);
    ASSERT_GE(hsv.v, 0.8f - 1e-5f);
    ASSERT_LE(hsv.v, 1.0f + 1e-5f);
    ASSERT_EQ(color.a, 1.0f);
    // Full saturation and value keep the hue recoverable, since a grey has none to convert back.
    Color narrow = random.ColorHSV(0.5f, 0.6f, 1, 1, 1, 1, 0.2f, 0.4f);
    Color::Hsv narrowHsv = Color::RGBToHSV(narrow);
    ASSERT_GE(narrowHsv.h, 0.5f - 1e-5f);
    ASSERT_LE(narrowHsv.h, 0.6f + 1e-5f);
    ASSERT_GE(narrow.a, 0.2f);
    ASSERT_LE(narrow.a, 0.4f);
  }
}

}  // namespace
}  // namespace skyrend
