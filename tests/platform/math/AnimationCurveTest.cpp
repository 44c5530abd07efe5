/*
 * Checks AnimationCurve on its own and as the ease of a tween. Keys are written as time, value,
 * incoming tangent and outgoing tangent; Evaluate finds the segment around a time and blends its
 * two keys by those tangents. The tween test then steps a TweenManager by hand to show how a
 * curve's own time range is fitted to a tween's duration.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/Errors.h"
#include "platform/math/AnimationCurve.h"
#include "platform/tween/TweenManager.h"

namespace skyrend {
namespace {

TEST(AnimationCurveTest, HermiteSegmentsFollowTheTangents) {
  struct Case {
    AnimationCurve curve;
    float time;
    float expected;
  };
  const Case cases[] = {
      {AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},  // flat tangents: 3t^2 - 2t^3
      {AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
      {AnimationCurve::Linear(0, 0, 1, 1), 0.25f, 0.25f},
      {AnimationCurve::Linear(2, 10, 4, 0), 3.0f, 5.0f},  // scaled span and falling values
      {AnimationCurve({{0, 0, 2, 2}, {1, 1, 0, 0}}), 0.5f, 0.75f},
      {AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}}), 1.5f, 0.5f},  // second segment
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-6f) << "t = " << c.time;
}

TEST(AnimationCurveTest, HoldsEndValuesOutsideItsKeysAndHandlesDegenerateCurves) {
  const AnimationCurve curve({{1, 5, 0, 0}, {0, 2, 0, 0}});  // out of order: sorted on construction
  EXPECT_EQ(curve.Keys().front().time, 0.0f);
  EXPECT_EQ(curve.Evaluate(-3.0f), 2.0f);
  EXPECT_EQ(curve.Evaluate(7.0f), 5.0f);
  // No keys at all reads as 0; a single key is a constant.
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
  EXPECT_EQ(AnimationCurve({{0.3f, 4, 0, 0}}).Evaluate(0.9f), 4.0f);

  const float inf = std::numeric_limits<float>::infinity();
  // An infinite outgoing tangent makes the segment a step: it holds 1 until the next key's time,
  // where 3 takes over.
  const AnimationCurve stepped({{0, 1, 0, inf}, {1, 3, 0, 0}});
  EXPECT_EQ(stepped.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(stepped.Evaluate(1.0f), 3.0f);

  EXPECT_THROW(AnimationCurve({{std::numeric_limits<float>::quiet_NaN(), 0, 0, 0}}), ArgumentError);
}

TEST(AnimationCurveTest, AsAnEaseItMapsItsKeySpanOntoTheDuration) {
  TweenManager manager;
  float value = 0.0f;
  // Keys from 2 s to 4 s: the tween's halfway point reads the curve at 3 s.
  manager.To<float>([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
      .SetEase(AnimationCurve::EaseInOut(2, 0, 4, 1));
  // A quarter of the way reads the curve at 2.5 s, which gives 0.15625, and 0.15625 of the way
  // from 0 to 10 is 1.5625.
  manager.Update(0.25f);
  EXPECT_NEAR(value, 1.5625f, 1e-5f);
  manager.Update(0.25f);
  EXPECT_NEAR(value, 5.0f, 1e-5f);
  manager.Update(0.5f);
  EXPECT_EQ(value, 10.0f);
}

}  // namespace
}  // namespace skyrend
