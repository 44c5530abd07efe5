/*
 * Pins down the conventions of the maths helpers: rotations, directions, moves with a limited
 * step, and scalar functions. Axes are X right, Y up and Z forward, and angles are in degrees
 * except where a vector is turned by a step in radians. Rotations are compared as rotations, not
 * by components, because a quaternion and its negation turn things the same way. Much of the rest
 * concerns the edges: gimbal lock, zero and opposite vectors, factors outside 0 to 1, and steps
 * larger than the distance left. Exact comparisons mark results that callers may test with ==.
 */
#include "platform/math/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace skyrend {
namespace {

// Default tolerance for unit-sized vectors. Angles in degrees are larger numbers and get a wider
// one where they are compared.
constexpr float Tol = 1e-5f;

void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance = Tol) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
  EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// For unit quaternions the dot product is the cosine of half the angle between them, so it is near
// 1 for equal rotations and near -1 when one is stored negated. The absolute value accepts both.
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected) {
  EXPECT_GT(std::fabs(glm::dot(actual, expected)), 1.0f - 1e-6f)
      << "actual (" << actual.w << ", " << actual.x << ", " << actual.y << ", " << actual.z << ") expected ("
      << expected.w << ", " << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

const glm::vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);

// --- Euler angles
// -------------------------------------------------------------------------------------------

struct EulerCase {
  // Degrees about X, Y and Z, in other words pitch, yaw and roll. The quarter turns used below
  // carry an axis onto an axis, so a wrong sign or order shows as a different axis and not as a
  // small error.
  glm::vec3 euler;
  glm::vec3 input;
  glm::vec3 expected;
};

TEST(MathUtilEulerTest, RotatesAxesTheLeftHandedWayInZxyOrder) {
  const std::vector<EulerCase> cases = {
      {{0, 90, 0}, Z, X},    // yaw right: forward turns to +X
      {{0, 90, 0}, X, -Z},   // and right turns to back
      {{90, 0, 0}, Z, -Y},   // positive pitch puts the nose down
      {{0, 0, 90}, X, Y},    // positive roll lifts +X
      {{90, 90, 0}, Z, -Y},  // X is applied before Y (the other order would give +X)
      {{0, 90, 90}, Y, Z},   // Z is applied before Y (the other order would give -X)
      {{90, 0, 90}, X, Z},   // Z before X: +X rolls to +Y, then pitches to +Z (the other order gives +Y)
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    ExpectVec(MathUtil::EulerToQuat(c.euler) * c.input, c.expected);
  }
}

TEST(MathUtilEulerTest, QuatToEulerGivesBackTheAnglesWrappedIntoAFullTurn) {
  struct Case {
    glm::vec3 in;
    glm::vec3 out;
  };
  // The pitches stay within 90 degrees of level, 280 being -80. Beyond that the angles have an
  // equivalent that may come back instead: (120, 0, 0) is the same rotation as (60, 180, 180).
  const std::vector<Case> cases = {
      {{30, 45, 60}, {30, 45, 60}},   {{0, 0, 0}, {0, 0, 0}},           {{-30, 0, 0}, {330, 0, 0}},
      {{0, 370, 0}, {0, 10, 0}},      {{10, -20, -30}, {10, 340, 330}}, {{80, 200, 300}, {80, 200, 300}},
      {{280, 15, 25}, {280, 15, 25}}, {{0, 359.5f, 0}, {0, 359.5f, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "euler " << c.in.x << "," << c.in.y << "," << c.in.z);
    glm::vec3 back = MathUtil::QuatToEuler(MathUtil::EulerToQuat(c.in));
    ExpectVec(back, c.out, 1e-3f);
    // The range is half open. A tiny negative angle rounded up to 360 would break it, hence the
    // separate bound besides the comparison.
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
}

TEST(MathUtilEulerTest, GimbalLockPutsTheFreeTurnIntoYAndKeepsTheRotation) {
  // At a pitch of 90 or -90, yaw and roll turn about the same line and can't be told apart. With
  // roll fixed at 0, (90, 30, 20) comes back as (90, 10, 0), since roll counts against yaw there.
  // (-90, 10, 50) comes back as (270, 60, 0), since there the two add up.
  for (glm::vec3 e : {glm::vec3(90, 30, 0), glm::vec3(90, 30, 20), glm::vec3(-90, 10, 50)}) {
    glm::quat q = MathUtil::EulerToQuat(e);
    glm::vec3 back = MathUtil::QuatToEuler(q);
    EXPECT_NEAR(back.x, e.x > 0 ? 90.0f : 270.0f, 1e-3f);
    EXPECT_EQ(back.z, 0.0f);
    ExpectSameRotation(MathUtil::EulerToQuat(back), q);
  }
}

TEST(MathUtilEulerTest, AnyRotationSurvivesARoundTrip) {
  for (int i = 0; i < 200; ++i) {
    // Spread deterministically over all three angles, gimbal regions included.
    glm::vec3 e(std::fmod(i * 37.3f, 360.0f), std::fmod(i * 91.7f, 360.0f), std::fmod(i * 53.1f, 360.0f));
    glm::quat q = MathUtil::EulerToQuat(e);
    // Angles may come back as a different but equivalent triple, so the rotations are compared.
    // Many of the pitches here lie past 90 degrees.
    ExpectSameRotation(MathUtil::EulerToQuat(MathUtil::QuatToEuler(q)), q);
  }
}

// --- Look rotation, angle-axis, from-to
// ------------------------------------------------------------------------

TEST(MathUtilRotationTest, LookRotationMapsLocalForwardOntoTheDirection) {
  // Looking along +X is a yaw of 90 degrees: forward lands on X while up stays up.
  glm::quat right = MathUtil::LookRotation(X);
  ExpectVec(right * Z, X);
  ExpectVec(right * Y, Y);
  ExpectVec(MathUtil::QuatToEuler(right), {0, 90, 0}, 1e-3f);
  ExpectVec(MathUtil::QuatToEuler(MathUtil::LookRotation(-Z)), {0, 180, 0}, 1e-3f);

  glm::quat tilted = MathUtil::LookRotation({1, 1, 0});
  // The direction passed in has length sqrt(2), so this also shows that LookRotation doesn't need
  // a unit vector.
  ExpectVec(tilted * Z, glm::normalize(glm::vec3(1, 1, 0)));
  EXPECT_NEAR((tilted * X).y, 0.0f, Tol);  // stays level: right has no vertical part
  // A level right vector would also fit an upside-down result, and this rules that out.
  EXPECT_GT((tilted * Y).y, 0.0f);

  // A custom up: looking forward with up along +X is a roll of -90 degrees.
  ExpectVec(MathUtil::QuatToEuler(MathUtil::LookRotation(Z, X)), {0, 0, 270}, 1e-3f);
}

TEST(MathUtilRotationTest, LookRotationDegenerateInputsStayFinite) {
  // A zero vector gives no direction to look in, and identity is the defined answer instead of NaN
  // from normalising it.
  ExpectSameRotation(MathUtil::LookRotation({0, 0, 0}), MathUtil::Identity());
  // Straight up: forward is honoured even though up cannot be.
  ExpectVec(MathUtil::LookRotation(Y) * Z, Y);
  ExpectVec(MathUtil::LookRotation(-Y) * Z, -Y);
}

TEST(MathUtilRotationTest, AngleAxisAndFromToRotation) {
  ExpectVec(MathUtil::AngleAxis(90, Y) * Z, X);
  ExpectVec(MathUtil::AngleAxis(90, {0, 5, 0}) * Z, X);  // the axis need not be unit length
  ExpectVec(MathUtil::FromToRotation(Z, X) * Z, X);
  // Between opposite directions there is no unique axis to turn about, so the test asks just that
  // the vector arrives and leaves the path open.
  ExpectVec(MathUtil::FromToRotation(Z, -Z) * Z, -Z);
  // Lengths are ignored: this is a turn of 45 degrees about X whatever the inputs measure.
  ExpectVec(MathUtil::FromToRotation({0, 0, 2}, {0, 3, 3}) * Z, glm::normalize(glm::vec3(0, 1, 1)));
  ExpectSameRotation(MathUtil::FromToRotation(X, X), MathUtil::Identity());
}

TEST(MathUtilRotationTest, QuaternionAngleIsTheShortestTurn) {
  glm::quat id = MathUtil::Identity();
  EXPECT_NEAR(MathUtil::Angle(id, MathUtil::EulerToQuat({0, 90, 0})), 90.0f, 1e-3f);
  // A yaw of 270 degrees is reached faster by turning 90 the other way.
  EXPECT_NEAR(MathUtil::Angle(id, MathUtil::EulerToQuat({0, 270, 0})), 90.0f, 1e-3f);
  EXPECT_NEAR(MathUtil::Angle(id, MathUtil::EulerToQuat({0, 180, 0})), 180.0f, 1e-3f);
  // The dot product here is the cosine of 0.005 degrees, about 1 - 4e-9, which a float rounds to
  // 1. An angle taken from its arc cosine alone would be 0.
  EXPECT_NEAR(MathUtil::Angle(id, MathUtil::EulerToQuat({0, 0.01f, 0})), 0.01f, 1e-4f);  // precise near zero
  glm::quat q = MathUtil::EulerToQuat({10, 20, 30});
  // The negated quaternion is the same rotation, so the angle is 0 and not 360.
  EXPECT_NEAR(MathUtil::Angle(q, -q), 0.0f, 1e-3f);
}

TEST(MathUtilRotationTest, QuaternionRotateTowardsCapsAtTheStep) {
  glm::quat from = MathUtil::Identity();
  glm::quat to = MathUtil::EulerToQuat({0, 90, 0});
  glm::quat step = MathUtil::RotateTowards(from, to, 30);
  EXPECT_NEAR(MathUtil::Angle(from, step), 30.0f, 1e-3f);
  // After 30 of the 90 degrees, forward is (sin 30, 0, cos 30).
  ExpectVec(step * Z, {0.5f, 0, std::sqrt(3.0f) / 2});
  // The step of 120 exceeds the 90 degrees left and must stop at the target.
  ExpectSameRotation(MathUtil::RotateTowards(from, to, 120), to);
  ExpectSameRotation(MathUtil::RotateTowards(from, to, 0), from);
  // Takes the short way even when the target is stored with the opposite sign.
  ExpectVec(MathUtil::RotateTowards(from, -to, 30) * Z, {0.5f, 0, std::sqrt(3.0f) / 2});
}

TEST(MathUtilRotationTest, QuaternionLerpAndSlerpAreClampedShortestAndNormalized) {
  glm::quat a = MathUtil::Identity();
  glm::quat b = MathUtil::EulerToQuat({0, 90, 0});
  glm::quat half = MathUtil::EulerToQuat({0, 45, 0});
  ExpectSameRotation(MathUtil::Slerp(a, b, 0.5f), half);
  // Negating the end point must not send the interpolation the long way round, where the midpoint
  // would be a different rotation.
  ExpectSameRotation(MathUtil::Slerp(a, -b, 0.5f), half);
  ExpectSameRotation(MathUtil::Slerp(a, b, 2.0f), b);
  ExpectSameRotation(MathUtil::Slerp(a, b, -1.0f), a);
  ExpectSameRotation(MathUtil::Lerp(a, b, 0.5f), half);  // symmetric case: nlerp is exact at the midpoint
  ExpectSameRotation(MathUtil::Lerp(a, -b, 0.5f), half);
  ExpectSameRotation(MathUtil::Lerp(a, b, 3.0f), b);
  // A straight blend of two unit quaternions is shorter than 1, so it has to be normalised or it
  // would scale what it rotates.
  EXPECT_NEAR(glm::length(MathUtil::Lerp(a, b, 0.3f)), 1.0f, 1e-6f);
  // Slerp moves at constant angular speed; nlerp does not.
  EXPECT_NEAR(MathUtil::Angle(a, MathUtil::Slerp(a, b, 0.25f)), 22.5f, 1e-3f);
}

TEST(MathUtilRotationTest, QuaternionApproximatelyTreatsTheNegationAsEqual) {
  glm::quat q = MathUtil::EulerToQuat({10, 20, 30});
  EXPECT_TRUE(MathUtil::Approximately(q, q));
  EXPECT_TRUE(MathUtil::Approximately(q, -q));
  // One degree of yaw is a real difference, so the tolerance has to be tighter than that.
  EXPECT_FALSE(MathUtil::Approximately(q, MathUtil::EulerToQuat({10, 21, 30})));
}

// --- Vector angles and moves
// ---------------------------------------------------------------------------------

TEST(MathUtilVectorTest, AnglesBetweenDirections) {
  EXPECT_NEAR(MathUtil::Angle(Z, X), 90.0f, 1e-4f);
  EXPECT_NEAR(MathUtil::Angle(Z, -Z), 180.0f, 1e-4f);
  EXPECT_NEAR(MathUtil::Angle(X, {1, 1, 0}), 45.0f, 1e-4f);
  // The length of the vectors plays no part in the angle.
  EXPECT_NEAR(MathUtil::Angle(X, {2, 0, 0}), 0.0f, 1e-4f);
  // A zero vector has no direction. The answer is 0, not the NaN that dividing by its length would
  // give.
  EXPECT_EQ(MathUtil::Angle({0, 0, 0}, X), 0.0f);

  // The sign depends on the axis: turning from forward to right about up is positive. Swapping the
  // two vectors or flipping the axis reverses it.
  EXPECT_NEAR(MathUtil::SignedAngle(Z, X, Y), 90.0f, 1e-4f);
  EXPECT_NEAR(MathUtil::SignedAngle(X, Z, Y), -90.0f, 1e-4f);
  EXPECT_NEAR(MathUtil::SignedAngle(Z, X, -Y), -90.0f, 1e-4f);
  EXPECT_NEAR(MathUtil::SignedAngle(Z, Z, Y), 0.0f, 1e-4f);
}

TEST(MathUtilVectorTest, VectorRotateTowardsLimitsBothTurnAndLength) {
  // Turn and length have separate limits, the turn in radians unlike the quaternion version. The
  // turn covers 30 of the 90 degrees and the length goes from 2 to 3 on its way to 4, so the
  // result is the 30-degree direction times 3.
  glm::vec3 step = MathUtil::RotateTowards(Z * 2.0f, X * 4.0f, MathUtil::Pi / 6, 1.0f);
  ExpectVec(step, glm::vec3(0.5f, 0, std::sqrt(3.0f) / 2) * 3.0f);
  // A step larger than what is left lands exactly on the target.
  EXPECT_EQ(MathUtil::RotateTowards(Z, X * 2.0f, 10.0f, 10.0f), X * 2.0f);
  // Same direction: only the length moves.
  ExpectVec(MathUtil::RotateTowards(Z, Z * 5.0f, 1.0f, 1.0f), Z * 2.0f);
  // Opposite: turns a quarter about some perpendicular axis and keeps unit length.
  glm::vec3 away = MathUtil::RotateTowards(Z, -Z, MathUtil::Pi / 2, 0.0f);
  // The choice of axis is free here, so the checks cover what holds for any of them: unit length
  // and a right angle to the start.
  EXPECT_NEAR(glm::length(away), 1.0f, Tol);
  EXPECT_NEAR(glm::dot(away, Z), 0.0f, Tol);
  // From zero there is no direction: the length grows towards the target.
  ExpectVec(MathUtil::RotateTowards({0, 0, 0}, X * 3.0f, 0.1f, 1.0f), X);
}

TEST(MathUtilVectorTest, VectorSlerpInterpolatesDirectionAndLength) {
  ExpectVec(MathUtil::Slerp(Z, X, 0.5f), {0.70710678f, 0, 0.70710678f});
  // Direction and length are blended separately: halfway between lengths 1 and 3 is 2, halfway
  // through the right angle is 45 degrees.
  glm::vec3 grown = MathUtil::Slerp(Z, X * 3.0f, 0.5f);
  EXPECT_NEAR(glm::length(grown), 2.0f, Tol);
  EXPECT_NEAR(MathUtil::Angle(grown, Z), 45.0f, 1e-3f);
  // Factors outside 0 to 1 return the end points exactly.
  EXPECT_EQ(MathUtil::Slerp(Z, X, 2.0f), X);
  EXPECT_EQ(MathUtil::Slerp(Z, X, -1.0f), Z);
  glm::vec3 opposite = MathUtil::Slerp(Z, -Z, 0.5f);
  EXPECT_NEAR(glm::length(opposite), 1.0f, Tol);
  EXPECT_NEAR(glm::dot(opposite, Z), 0.0f, Tol);
  // With a zero start the direction is taken from the other end, and half of length 2 gives the
  // unit vector.
  ExpectVec(MathUtil::Slerp({0, 0, 0}, X * 2.0f, 0.5f), X);
}

TEST(MathUtilVectorTest, MoveTowardsNeverOvershoots) {
  EXPECT_EQ(MathUtil::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  // The step is a positive distance, and the sign of the movement comes from the target.
  EXPECT_EQ(MathUtil::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
  EXPECT_EQ(MathUtil::MoveTowards(0.0f, 2.0f, 3.0f), 2.0f);
  ExpectVec(MathUtil::MoveTowards(glm::vec3(0, 0, 0), glm::vec3(10, 0, 0), 4.0f), {4, 0, 0});
  glm::vec3 target(1, 2, 3);
  // The distance left is 0.5, less than the step of 1, so the target itself is returned. Being
  // exact, it lets a caller detect arrival with ==.
  EXPECT_EQ(MathUtil::MoveTowards(glm::vec3(1, 2, 2.5f), target, 1.0f), target);
  // The distance is 5 and the step 2.5, so the point goes half the way. The limit applies to the
  // length of the move, not to x and y separately.
  glm::vec2 flat = MathUtil::MoveTowards(glm::vec2(0, 0), glm::vec2(3, 4), 2.5f);
  EXPECT_NEAR(flat.x, 1.5f, Tol);
  EXPECT_NEAR(flat.y, 2.0f, Tol);
}

TEST(MathUtilVectorTest, VectorApproximately) {
  EXPECT_TRUE(MathUtil::Approximately(glm::vec3(1, 2, 3), glm::vec3(1, 2, 3.000001f)));
  EXPECT_FALSE(MathUtil::Approximately(glm::vec3(1, 2, 3), glm::vec3(1, 2, 3.0001f)));
}

// --- Scalars -----------------------------------------------------------------------------------------------

TEST(MathUtilScalarTest, DeltaAngleIsTheShortestSignedDifference) {
  struct Case {
    float current, target, expected;
  };
  // From 10 to 350 the plain difference is 340, more than half a turn, so the answer is 340 - 360
  // = -20. An exact half turn comes out as +180 from either side, and whole turns drop out: -720
  // counts as 0.
  for (const auto& c : std::vector<Case>{{10, 350, -20},
                                         {350, 10, 20},
                                         {0, 180, 180},
                                         {0, 540, 180},
                                         {0, -180, 180},
                                         {30, 30, 0},
                                         {-720, 45, 45}}) {
    EXPECT_NEAR(MathUtil::DeltaAngle(c.current, c.target), c.expected, 1e-4f)
        << c.current << " -> " << c.target;
  }
}

TEST(MathUtilScalarTest, RepeatAndPingPong) {
  EXPECT_NEAR(MathUtil::Repeat(370, 360), 10, 1e-4f);
  // Negative input wraps up into the range, where fmod would keep the sign and give -10.
  EXPECT_NEAR(MathUtil::Repeat(-10, 360), 350, 1e-4f);
  EXPECT_EQ(MathUtil::Repeat(360, 360), 0.0f);
  // Adding 360 to -1e-9 rounds to 360 in float, just outside the range, so this case needs its own
  // handling.
  EXPECT_EQ(MathUtil::Repeat(-1e-9f, 360), 0.0f);  // must not return 360 itself
  // The value climbs to the length and then comes back, with a period of twice the length: 3 is
  // one past the top of 2, so it returns 1, and 5 is one into the next climb.
  EXPECT_NEAR(MathUtil::PingPong(3, 2), 1, 1e-6f);
  EXPECT_NEAR(MathUtil::PingPong(5, 2), 1, 1e-6f);
  EXPECT_NEAR(MathUtil::PingPong(4, 2), 0, 1e-6f);
  EXPECT_NEAR(MathUtil::PingPong(1.5f, 2), 1.5f, 1e-6f);
}

TEST(MathUtilScalarTest, LerpInverseLerpClampAndSign) {
  EXPECT_EQ(MathUtil::LerpClamped(2.0f, 4.0f, 0.5f), 3.0f);
  EXPECT_EQ(MathUtil::LerpClamped(2.0f, 4.0f, 7.0f), 4.0f);
  EXPECT_EQ(MathUtil::LerpClamped(2.0f, 4.0f, -7.0f), 2.0f);
  EXPECT_EQ(MathUtil::LerpClamped(glm::vec2(0, 0), glm::vec2(2, 4), 2.0f), glm::vec2(2, 4));
  EXPECT_EQ(MathUtil::LerpClamped(glm::vec3(0, 0, 0), glm::vec3(2, 4, 6), 0.5f), glm::vec3(1, 2, 3));
  EXPECT_EQ(MathUtil::InverseLerp(2, 4, 3), 0.5f);
  EXPECT_EQ(MathUtil::InverseLerp(2, 4, 9), 1.0f);
  // The range may run downwards: (3.5 - 4) / (2 - 4) = 0.25.
  EXPECT_EQ(MathUtil::InverseLerp(4, 2, 3.5f), 0.25f);
  // An empty range would divide by zero, and 0 is the defined result.
  EXPECT_EQ(MathUtil::InverseLerp(3, 3, 3), 0.0f);
  // Zero counts as positive, so the result is 1 or -1 here and can be used as a factor without
  // wiping out the product.
  EXPECT_EQ(MathUtil::Sign(0.0f), 1.0f);
  EXPECT_EQ(MathUtil::Sign(-0.5f), -1.0f);
}

TEST(MathUtilScalarTest, ApproximatelyIsRelativeWithAnAbsoluteFloorNearZero) {
  struct Case {
    float a, b;
    bool equal;
  };
  // The allowed gap grows with the size of the numbers: 0.5 passes at a million, while 0.00001 is
  // too much at 1. Against zero a purely relative gap would shrink to nothing, so a small fixed
  // floor lets 5e-7 pass and still refuses 1e-5.
  for (const auto& c : std::vector<Case>{{1.0f, 1.0f + 1e-7f, true},
                                         {1.0f, 1.00001f, false},
                                         {0.0f, 5e-7f, true},
                                         {0.0f, 1e-5f, false},
                                         {1e6f, 1e6f + 0.5f, true},
                                         {1e6f, 1e6f + 2.0f, false},
                                         {-3.0f, -3.0f, true}}) {
    EXPECT_EQ(MathUtil::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
  }
}

}  // namespace
}  // namespace skyrend
