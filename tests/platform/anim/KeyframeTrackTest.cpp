/*
 * Checks how a keyframe track turns a time into a value: linear and constant interpolation,
 * rotations, and keys that share a time. Each test builds a track from time and value pairs in
 * ascending order and calls Sample directly, without an animator.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/anim/KeyframeTrack.h"

namespace skyrend {
namespace {

TEST(KeyframeTrackTest, LinearSamplesBetweenKeysAndHoldsTheEnds) {
  KeyframeTrack<glm::vec3> track(
      {{1.0f, glm::vec3(0.0f)}, {2.0f, glm::vec3(10.0f, 0.0f, -4.0f)}, {4.0f, glm::vec3(0.0f)}});
  struct Case {
    float t;
    glm::vec3 expected;
  };
  // The times fall before the first key, between keys, on a key and after the last key. At 3.5 the
  // span from 2 to 4 is three quarters done, so x = 10 * 0.25 = 2.5.
  for (const Case& c : {Case{0.0f, glm::vec3(0.0f)}, Case{1.5f, glm::vec3(5.0f, 0.0f, -2.0f)},
                        Case{2.0f, glm::vec3(10.0f, 0.0f, -4.0f)}, Case{3.5f, glm::vec3(2.5f, 0.0f, -1.0f)},
                        Case{9.0f, glm::vec3(0.0f)}}) {
    const glm::vec3 v = track.Sample(c.t);
    EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << "t=" << c.t;
    EXPECT_NEAR(v.z, c.expected.z, 1e-5f) << "t=" << c.t;
  }
}

TEST(KeyframeTrackTest, ConstantHoldsEachKeyUntilTheNext) {
  KeyframeTrack<glm::vec3> track({{0.0f, glm::vec3(1.0f)}, {1.0f, glm::vec3(2.0f)}},
                                 KeyInterpolation::Constant);
  EXPECT_FLOAT_EQ(track.Sample(0.99f).x, 1.0f);
  EXPECT_FLOAT_EQ(track.Sample(1.0f).x, 2.0f);
}

TEST(KeyframeTrackTest, RotationsTurnTheShortWayAtConstantAngularRate) {
  const glm::quat a = glm::angleAxis(0.0f, glm::vec3(0, 1, 0));
  // -q is the same rotation as q; the long way round would pass through 180 degrees.
  const glm::quat b = -glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  KeyframeTrack<glm::quat> track({{0.0f, a}, {1.0f, b}});
  // A quarter of 90 degrees is 22.5. The long way covers 270 degrees and would give 67.5.
  const glm::quat quarter = track.Sample(0.25f);
  EXPECT_NEAR(glm::degrees(glm::angle(quarter)), 22.5f, 1e-3f);
  EXPECT_NEAR(glm::length(quarter), 1.0f, 1e-6f);
}

TEST(KeyframeTrackTest, KeysAtTheSameTimeJumpWithoutDividingByZero) {
  KeyframeTrack<glm::vec3> track(
      {{0.0f, glm::vec3(0.0f)}, {1.0f, glm::vec3(1.0f)}, {1.0f, glm::vec3(5.0f)}, {2.0f, glm::vec3(5.0f)}});
  // Where two keys share a time, the later one in the list wins. Before that time the track heads
  // for the earlier one, so 0.5 gives 0.5 and not 2.5.
  EXPECT_FLOAT_EQ(track.Sample(1.0f).x, 5.0f);
  EXPECT_FLOAT_EQ(track.Sample(0.5f).x, 0.5f);
}

}  // namespace
}  // namespace skyrend
