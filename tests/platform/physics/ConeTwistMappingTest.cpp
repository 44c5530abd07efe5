/*
 * Checks how MapCharacterJointLimits turns a joint's limits into cone-twist settings. A table of
 * cases covers the angles, which go in as degrees and come out as radians, and a separate test
 * covers how contact distance and bounciness become softness and bias factor.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/internal/ConeTwistMapping.h"

namespace skyrend::physics {
namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

struct MappingCase {
  const char* name;
  float low, high, swing1, swing2;
  double span, mid, span1, span2;  // degrees
};

class ConeTwistMappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(ConeTwistMappingTest, TwistRangeBecomesASpanAroundItsMidpoint) {
  const MappingCase& c = GetParam();
  CharacterJointLimits limits;
  limits.lowTwist.angle = c.low;
  limits.highTwist.angle = c.high;
  limits.swing1.angle = c.swing1;
  limits.swing2.angle = c.swing2;
  const ConeTwistSettings s = MapCharacterJointLimits(limits);
  EXPECT_NEAR(s.twistSpan, c.span * kDeg, 1e-9);
  EXPECT_NEAR(s.twistMid, c.mid * kDeg, 1e-9);
  EXPECT_NEAR(s.swingSpan1, c.span1 * kDeg, 1e-9);
  EXPECT_NEAR(s.swingSpan2, c.span2 * kDeg, 1e-9);
}

// Span is half the range and mid its centre: Asymmetric, -20 to 70, gives 90 / 2 = 45 about 25. A
// high end below the low one leaves no range, so the span is 0 and the twist is held at the low
// end, 20. The lambda makes the case name the test's suffix, so names must be unique and valid in
// an identifier.
INSTANTIATE_TEST_SUITE_P(
    Limits, ConeTwistMappingTest,
    ::testing::Values(MappingCase{"Symmetric", -30, 30, 40, 20, 30, 0, 40, 20},
                      MappingCase{"Asymmetric", -20, 70, 40, 40, 45, 25, 40, 40},
                      MappingCase{"BothPositive", 10, 50, 10, 10, 20, 30, 10, 10},
                      MappingCase{"WideOpen", -177, 177, 177, 177, 177, 0, 177, 177},
                      MappingCase{"ClampedTo177", -200, 300, 250, -5, 177, 0, 177, 0},
                      MappingCase{"HighBelowLowIsLocked", 20, -20, 30, 30, 0, 20, 30, 30}),
    [](const ::testing::TestParamInfo<MappingCase>& info) { return std::string(info.param.name); });

TEST(ConeTwistSettingsTest, ContactDistanceSoftensAndBouncinessStiffensTheLimits) {
  CharacterJointLimits limits;
  limits.lowTwist = {-20, 0, 0};
  limits.highTwist = {20, 0, 0};
  limits.swing1 = {40, 0, 0};
  limits.swing2 = {40, 0, 0};
  ConeTwistSettings s = MapCharacterJointLimits(limits);
  EXPECT_EQ(s.softness, 1.0);
  EXPECT_NEAR(s.biasFactor, 0.3, 1e-12);

  limits.swing1.contactDistance = 4;     // a tenth of its span
  limits.highTwist.contactDistance = 5;  // a quarter of the twist span: the largest share wins
  limits.swing2.bounciness = 0.5f;
  s = MapCharacterJointLimits(limits);
  EXPECT_NEAR(s.softness, 0.75, 1e-12);
  // Bounciness moves the bias from 0.3 towards 1: 0.3 + 0.7 * 0.5 = 0.65.
  EXPECT_NEAR(s.biasFactor, 0.3 + 0.35, 1e-6);

  // The share is 100 / 20 = 5 here, so without the floor 1 - 5 would make the softness negative.
  limits.lowTwist.contactDistance = 100;  // never softer than half
  limits.lowTwist.bounciness = 3;         // bounciness is at most 1
  s = MapCharacterJointLimits(limits);
  EXPECT_EQ(s.softness, 0.5);
  EXPECT_NEAR(s.biasFactor, 1.0, 1e-12);
}

}  // namespace
}  // namespace skyrend::physics
