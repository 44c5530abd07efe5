/*
 * Implements scalar, vector and quaternion helpers as stateless functions that build on each
 * other. Clamping, wrapping and sign rules live in the small scalar functions, and the angle and
 * interpolation code relies on them. Vector turns find an angle and an axis and rotate by part of
 * that angle, with special cases where the cross product is too short to give an axis. Quaternion
 * turns go through SlerpUnclamped. EulerToQuat and QuatToEuler share one rotation order and must
 * change together.
 */
#include "platform/math/MathUtil.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace skyrend {

namespace {

// Below this length a vector has no usable direction.
constexpr float DirectionEpsilon = 1e-5f;
// Dot products of unit vectors this close to +-1 count as parallel / opposite.
constexpr float ParallelEpsilon = 1e-6f;

double WrapDegrees(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  // fmod keeps the sign of its input, so -30 stays -30 and needs a full turn added to become 330.
  if (wrapped < 0.0) wrapped += 360.0;
  return wrapped;
}

float ToWrappedFloat(double degrees) {
  auto value = static_cast<float>(WrapDegrees(degrees));
  // Rounding to float can land a value just below 360 on 360 itself.
  return value >= 360.0f ? 0.0f : value;
}

}  // namespace

// --- Scalars ---------------------------------------------------------------------------------------------

float MathUtil::Clamp01(float value) {
  return std::clamp(value, 0.0f, 1.0f);
}

float MathUtil::Sign(float value) {
  // Zero counts as positive, and SignedAngle depends on this for parallel and opposite vectors.
  return value >= 0.0f ? 1.0f : -1.0f;
}

bool MathUtil::Approximately(float a, float b) {
  // The absolute floor, about 9.5e-7, takes over when both magnitudes are below roughly 0.95. At
  // 1000 the tolerance is 0.001.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), FLT_EPSILON * 8.0f);
}

float MathUtil::LerpClamped(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}

glm::vec2 MathUtil::LerpClamped(const glm::vec2& a, const glm::vec2& b, float t) {
  return a + (b - a) * Clamp01(t);
}

glm::vec3 MathUtil::LerpClamped(const glm::vec3& a, const glm::vec3& b, float t) {
  return a + (b - a) * Clamp01(t);
}

float MathUtil::InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  // Also works for a descending range: a = 10, b = 0, value = 2.5 gives -7.5 / -10 = 0.75.
  return Clamp01((value - a) / (b - a));
}

float MathUtil::MoveTowards(float current, float target, float maxDelta) {
  // A negative maxDelta never passes this test, so the value then moves away from the target.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

glm::vec2 MathUtil::MoveTowards(const glm::vec2& current, const glm::vec2& target, float maxDistanceDelta) {
  glm::vec2 delta = target - current;
  float squared = glm::dot(delta, delta);
  // The sign of maxDistanceDelta is tested separately because squaring loses it; a negative step
  // moves away from the target. The zero test keeps the division below from dividing by zero.
  if (squared == 0.0f || (maxDistanceDelta >= 0.0f && squared <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  return current + delta / std::sqrt(squared) * maxDistanceDelta;
}

glm::vec3 MathUtil::MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta) {
  glm::vec3 delta = target - current;
  float squared = glm::dot(delta, delta);
  if (squared == 0.0f || (maxDistanceDelta >= 0.0f && squared <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  return current + delta / std::sqrt(squared) * maxDistanceDelta;
}

float MathUtil::Repeat(float t, float length) {
  // floor, unlike truncation, wraps negative input upwards: t = -30 with length 360 gives -30 +
  // 360 = 330. The clamp absorbs rounding errors. length must be positive.
  float wrapped = std::clamp(t - std::floor(t / length) * length, 0.0f, length);
  return wrapped >= length ? 0.0f : wrapped;
}

float MathUtil::PingPong(float t, float length) {
  float wrapped = Repeat(t, length * 2.0f);
  // The wrapped value runs over a period of twice the length and is folded at the middle: t = 7
  // with length 5 gives 5 - |7 - 5| = 3.
  return length - std::fabs(wrapped - length);
}

float MathUtil::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // Differences above half a turn go the other way round: from 10 to 350 is 340, returned as -20.
  // Exactly 180 stays positive.
  return delta > 180.0f ? delta - 360.0f : delta;
}

// --- Vectors ---------------------------------------------------------------------------------------------

float MathUtil::Angle(const glm::vec3& from, const glm::vec3& to) {
  if (glm::length(from) < DirectionEpsilon || glm::length(to) < DirectionEpsilon) return 0.0f;
  // atan2 keeps its precision near 0 and 180 degrees, where acos of the dot product loses it.
  return std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)) * Rad2Deg;
}

float MathUtil::SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
  // Only the side of the turn plane that axis points to matters, so it need not have unit length.
  return Angle(from, to) * Sign(glm::dot(axis, glm::cross(from, to)));
}

glm::vec3 MathUtil::RotateTowards(const glm::vec3& current, const glm::vec3& target, float maxRadiansDelta,
                                  float maxMagnitudeDelta) {
  float currentLength = glm::length(current);
  float targetLength = glm::length(target);
  if (currentLength < DirectionEpsilon || targetLength < DirectionEpsilon) {
    // Without a direction there is nothing to turn, so the vector moves in a straight line and
    // maxRadiansDelta is not used.
    return MoveTowards(current, target, maxMagnitudeDelta);
  }
  glm::vec3 from = current / currentLength;
  glm::vec3 to = target / targetLength;
  float dot = glm::dot(from, to);
  // Nearly parallel directions have a cross product too short to normalize into an axis.
  if (dot > 1.0f - ParallelEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);

  float length = MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
  float angle = std::atan2(glm::length(glm::cross(from, to)), dot);
  // Landing exactly on the target direction prevents turning past it. The length still obeys its
  // own limit.
  if (maxRadiansDelta >= angle) return to * length;
  glm::vec3 axis =
      dot < -1.0f + ParallelEpsilon ? AnyPerpendicular(from) : glm::normalize(glm::cross(from, to));
  return (glm::angleAxis(maxRadiansDelta, axis) * from) * length;
}

glm::vec3 MathUtil::Slerp(const glm::vec3& a, const glm::vec3& b, float t) {
  t = Clamp01(t);
  // The ends return the inputs themselves, free of rounding from the normalize and rotate steps.
  if (t == 0.0f) return a;
  if (t == 1.0f) return b;
  float lengthA = glm::length(a);
  float lengthB = glm::length(b);
  if (lengthA < DirectionEpsilon || lengthB < DirectionEpsilon) return a + (b - a) * t;
  glm::vec3 from = a / lengthA;
  glm::vec3 to = b / lengthB;
  float dot = glm::dot(from, to);
  if (dot > 1.0f - ParallelEpsilon) return a + (b - a) * t;
  float angle = std::atan2(glm::length(glm::cross(from, to)), dot);
  glm::vec3 axis =
      dot < -1.0f + ParallelEpsilon ? AnyPerpendicular(from) : glm::normalize(glm::cross(from, to));
  // Direction and length are blended separately: from (0, 0, 1) to (2, 0, 0) at t = 0.5 gives a 45
  // degree heading with length 1.5.
  return (glm::angleAxis(angle * t, axis) * from) * (lengthA + (lengthB - lengthA) * t);
}

bool MathUtil::Approximately(const glm::vec3& a, const glm::vec3& b) {
  glm::vec3 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

// --- Rotations -------------------------------------------------------------------------------------------

glm::quat MathUtil::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  if (glm::dot(forward, forward) < 1e-12f) return Identity();
  glm::vec3 f = glm::normalize(forward);
  // The operand order matters: up x forward is +X for +Y and +Z. Swapping it would mirror the
  // basis, which no quaternion can represent.
  glm::vec3 right = glm::cross(up, f);
  if (glm::dot(right, right) < 1e-12f) return FromToRotation(Forward(), f);
  right = glm::normalize(right);
  glm::vec3 trueUp = glm::cross(f, right);
  // Columns are the images of local +X, +Y, +Z.
  return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

glm::quat MathUtil::FromToRotation(const glm::vec3& from, const glm::vec3& to) {
  if (glm::dot(from, from) < 1e-12f || glm::dot(to, to) < 1e-12f) return Identity();
  glm::vec3 a = glm::normalize(from);
  glm::vec3 b = glm::normalize(to);
  float dot = glm::dot(a, b);
  if (dot >= 1.0f - 1e-7f) return Identity();
  // For opposite directions both 1 + dot and the cross product vanish, so the half turn needs an
  // axis chosen for it.
  if (dot <= -1.0f + ParallelEpsilon) return glm::angleAxis(Pi, AnyPerpendicular(a));
  glm::vec3 axis = glm::cross(a, b);
  // (1 + cos, axis * sin) is a scaled half-angle quaternion, so normalizing replaces any
  // trigonometry. At 90 degrees it is (1, axis), which becomes 0.7071 in both parts.
  return glm::normalize(glm::quat(1.0f + dot, axis.x, axis.y, axis.z));
}

glm::quat MathUtil::AngleAxis(float degrees, const glm::vec3& axis) {
  // The axis may have any length except zero, which cannot be normalized.
  return glm::angleAxis(degrees * Deg2Rad, glm::normalize(axis));
}

glm::quat MathUtil::EulerToQuat(const glm::vec3& degrees) {
  // Composed in double so that a round trip through QuatToEuler comes back to the last float digit.
  glm::dvec3 r = glm::radians(glm::dvec3(degrees));
  glm::dquat qx = glm::angleAxis(r.x, glm::dvec3(1, 0, 0));
  glm::dquat qy = glm::angleAxis(r.y, glm::dvec3(0, 1, 0));
  glm::dquat qz = glm::angleAxis(r.z, glm::dvec3(0, 0, 1));
  // The rightmost factor acts first. The matrix entries used in QuatToEuler are derived from this
  // product.
  return glm::quat(qy * qx * qz);
}

glm::vec3 MathUtil::QuatToEuler(const glm::quat& rotation) {
  // The matrix formulas below hold only for a unit quaternion.
  glm::dquat q = glm::normalize(glm::dquat(rotation));
  // Entries (row, column) of the rotation matrix Ry * Rx * Rz.
  double r02 = 2.0 * (q.x * q.z + q.w * q.y);
  double r22 = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);
  double r10 = 2.0 * (q.x * q.y + q.w * q.z);
  double r11 = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
  double r12 = 2.0 * (q.y * q.z - q.w * q.x);
  double r00 = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
  double r20 = 2.0 * (q.x * q.z - q.w * q.y);

  // This is never negative, so x lies within -90 to 90 before wrapping. Angles outside that come
  // back as another triple for the same rotation: (120, 0, 0) returns as (60, 180, 180).
  double cosX = std::hypot(r10, r11);
  double x = std::atan2(-r12, cosX);
  double y = 0.0;
  double z = 0.0;
  if (cosX > 1e-5) {
    y = std::atan2(r02, r22);
    z = std::atan2(r10, r11);
  } else {
    // Gimbal lock: only y - z (or y + z) is defined; put it all into y.
    y = std::atan2(-r20, r00);
  }
  constexpr double ToDegrees = 180.0 / 3.14159265358979323846;
  return {ToWrappedFloat(x * ToDegrees), ToWrappedFloat(y * ToDegrees), ToWrappedFloat(z * ToDegrees)};
}

float MathUtil::Angle(const glm::quat& a, const glm::quat& b) {
  glm::quat relative = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
  float sine = glm::length(glm::vec3(relative.x, relative.y, relative.z));
  // The vector part and w hold the sine and cosine of half the angle, hence the doubling. The
  // absolute value of w picks the shorter way round.
  return 2.0f * std::atan2(sine, std::fabs(relative.w)) * Rad2Deg;
}

glm::quat MathUtil::RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  if (angle == 0.0f || maxDegreesDelta >= angle) return glm::normalize(to);
  // The step becomes a fraction of the whole angle: 30 of 90 degrees is t = 1/3. A negative step
  // gives a negative t and turns away from the target, which the clamped Slerp would prevent.
  return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

glm::quat MathUtil::Lerp(const glm::quat& a, const glm::quat& b, float t) {
  t = Clamp01(t);
  // b and -b are the same rotation, and the one with a non-negative dot product lies on the
  // shorter path.
  glm::quat target = glm::dot(a, b) < 0.0f ? -b : b;
  return glm::normalize(a * (1.0f - t) + target * t);
}

glm::quat MathUtil::Slerp(const glm::quat& a, const glm::quat& b, float t) {
  return SlerpUnclamped(a, b, Clamp01(t));
}

bool MathUtil::Approximately(const glm::quat& a, const glm::quat& b) {
  // Both inputs must be unit quaternions, since the dot product is not scaled here.
  return std::fabs(glm::dot(a, b)) > 1.0f - 1e-6f;
}

glm::quat MathUtil::SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t) {
  float dot = glm::dot(a, b);
  glm::quat target = b;
  if (dot < 0.0f) {
    target = -b;
    dot = -dot;
  }
  // Nearly equal rotations: sin(theta) is too small to divide by, and a normalized lerp is exact enough.
  if (dot > 0.9995f) return glm::normalize(a * (1.0f - t) + target * t);
  float theta = std::acos(std::min(dot, 1.0f));
  float sine = std::sin(theta);
  // The weights shift from a to target as t goes from 0 to 1. With theta = 60 degrees and t = 0.5
  // both are 0.5 / 0.866 = 0.577.
  float wa = std::sin((1.0f - t) * theta) / sine;
  float wb = std::sin(t * theta) / sine;
  return glm::normalize(a * wa + target * wb);
}

glm::vec3 MathUtil::AnyPerpendicular(const glm::vec3& unit) {
  // Crossing with an almost parallel axis would give a vector near zero, so vectors close to the X
  // axis use +Y instead.
  glm::vec3 other = std::fabs(unit.x) < 0.9f ? Right() : Up();
  return glm::normalize(glm::cross(unit, other));
}

}  // namespace skyrend
