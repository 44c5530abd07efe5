/*
 * Holds a table of expected values and runs each listed ease through it, then uses the same table
 * to send each ease through its name and back. The last test checks which ease a tween gets when
 * none is set, by its effect on a value and by the constant itself. An ease without a row in the
 * table is covered by neither loop.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenManager.h"

namespace skyrend {
namespace {

// The position in the array ties a value to its time, so the order here and in the test's list of
// times must stay the same.
struct EaseCase {
  Ease ease;
  std::array<float, 5> expected;  // at t = 0.1, 0.25, 0.5, 0.75, 0.9
};

// Reference values from the closed forms written differently (e.g. OutQuad as 1 - (1 - t)^2).
constexpr EaseCase Golden[] = {
    {Ease::Linear, {0.1f, 0.25f, 0.5f, 0.75f, 0.9f}},
    {Ease::InQuad, {0.01f, 0.0625f, 0.25f, 0.5625f, 0.81f}},
    {Ease::OutQuad, {0.19f, 0.4375f, 0.75f, 0.9375f, 0.99f}},
    {Ease::InOutQuad, {0.02f, 0.125f, 0.5f, 0.875f, 0.98f}},
    {Ease::InCubic, {0.001f, 0.015625f, 0.125f, 0.421875f, 0.729f}},
    {Ease::OutCubic, {0.271f, 0.578125f, 0.875f, 0.984375f, 0.999f}},
    {Ease::InOutCubic, {0.004f, 0.0625f, 0.5f, 0.9375f, 0.996f}},
    {Ease::InExpo, {0.001953125f, 0.005524272f, 0.03125f, 0.1767767f, 0.5f}},
    {Ease::OutExpo, {0.5f, 0.8232233f, 0.96875f, 0.9944757f, 0.9980469f}},
    {Ease::InOutExpo, {0.001953125f, 0.015625f, 0.5f, 0.984375f, 0.9980469f}},
    {Ease::InBack, {-0.01431422f, -0.06413656f, -0.0876975f, 0.1825903f, 0.591172f}},
    {Ease::OutBack, {0.408828f, 0.8174097f, 1.087697f, 1.064137f, 1.014314f}},
    {Ease::InOutBack, {-0.03751855f, -0.09968184f, 0.5f, 1.099682f, 1.037519f}},
    {Ease::InSine, {0.01231166f, 0.07612047f, 0.2928932f, 0.6173166f, 0.8435655f}},
    {Ease::OutSine, {0.1564345f, 0.3826834f, 0.7071068f, 0.9238795f, 0.9876883f}},
    {Ease::InOutSine, {0.02447174f, 0.1464466f, 0.5f, 0.8535534f, 0.9755283f}},
};

TEST(EaseTest, MatchesGoldenValuesAndEndsExactly) {
  constexpr std::array<float, 5> times{0.1f, 0.25f, 0.5f, 0.75f, 0.9f};
  for (const EaseCase& c : Golden) {
    SCOPED_TRACE(std::string(EaseName(c.ease)));
    for (std::size_t i = 0; i < times.size(); ++i) {
      // The slack covers float rounding and the seven digits given in the table. OutQuad at 0.1,
      // for example, is 1 - 0.9 * 0.9 = 0.19.
      EXPECT_NEAR(EvaluateEase(c.ease, times[i]), c.expected[i], 2e-6f) << "t = " << times[i];
    }
    // Exact ends, so a finished tween sits exactly on its end value (InExpo would give 2^-10 at 0).
    EXPECT_EQ(EvaluateEase(c.ease, 0.0f), 0.0f);
    // OutExpo needs this end pinned as well: 1 - 2^(-10t) would stop at 0.9990234. The Back eases
    // overshoot on the way but must still land on 1.
    EXPECT_EQ(EvaluateEase(c.ease, 1.0f), 1.0f);
  }
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRefused) {
  for (const EaseCase& c : Golden) {
    const auto parsed = EaseFromName(EaseName(c.ease));
    ASSERT_TRUE(parsed.has_value()) << EaseName(c.ease);
    EXPECT_EQ(*parsed, c.ease);
  }
  // The loop above would pass with any spelling used both ways, so one literal name fixes the
  // actual text.
  EXPECT_EQ(EaseFromName("InOutBack"), Ease::InOutBack);
  // Matching is exact: case, a trailing space or an extra letter makes the name unknown, and the
  // empty name is not taken as a default.
  for (const char* bad : {"", "outquad", "OutQuad ", "Bounce", "InOutBackX"}) {
    EXPECT_FALSE(EaseFromName(bad).has_value()) << '"' << bad << '"';
  }
}

TEST(EaseTest, TweensDefaultToOutQuad) {
  TweenManager manager;
  float value = 0.0f;
  manager.To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
  manager.Update(0.5f);
  // Halfway, OutQuad gives 1 - 0.5 * 0.5 = 0.75, where a linear tween would show 0.5.
  EXPECT_FLOAT_EQ(value, 0.75f);
  EXPECT_EQ(DefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace skyrend
