#pragma once
// Our rotation and interpolation conventions on top of GLM.
//
// The world is left-handed: +X right, +Y up, +Z forward. GLM's quaternion algebra is handedness-agnostic;
// what fixes the convention is which local axis counts as "forward" (+Z here, where GLM's own look-at uses
// -Z) and the Euler order. Euler angles are in degrees and applied Z first, then X, then Y (q = qY * qX *
// qZ), which is how content stores them. A positive angle about +Y turns +Z towards +X (a heading measured
// clockwise seen from above).
//
// Interpolations named "Lerp"/"Slerp" clamp t to [0, 1]; quaternion results are normalized and take the
// shortest path.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace skyrend {

class MathUtil {
 public:
  MathUtil() = delete;

  static constexpr float Pi = 3.14159265358979f;
  static constexpr float Deg2Rad = Pi / 180.0f;
  static constexpr float Rad2Deg = 180.0f / Pi;

  static glm::vec3 Right() { return {1.0f, 0.0f, 0.0f}; }
  static glm::vec3 Up() { return {0.0f, 1.0f, 0.0f}; }
  static glm::vec3 Forward() { return {0.0f, 0.0f, 1.0f}; }
  static glm::quat Identity() { return {1.0f, 0.0f, 0.0f, 0.0f}; }

  // The local axes of a rotation in world space.
  static glm::vec3 RightOf(const glm::quat& q) { return q * Right(); }
  static glm::vec3 UpOf(const glm::quat& q) { return q * Up(); }
  static glm::vec3 ForwardOf(const glm::quat& q) { return q * Forward(); }

  // --- Scalars -------------------------------------------------------------------------------------------
  static float Clamp01(float value);
  // +1 for zero and positive values, -1 for negative ones.
  static float Sign(float value);
  // True when a and b are equal up to a relative tolerance of 1e-6 (an absolute one near zero).
  static bool Approximately(float a, float b);
  static float LerpClamped(float a, float b, float t);
  static glm::vec2 LerpClamped(const glm::vec2& a, const glm::vec2& b, float t);
  static glm::vec3 LerpClamped(const glm::vec3& a, const glm::vec3& b, float t);
  // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
  static float InverseLerp(float a, float b, float value);
  // Steps current towards target by at most maxDelta, never overshooting.
  static float MoveTowards(float current, float target, float maxDelta);
  static glm::vec2 MoveTowards(const glm::vec2& current, const glm::vec2& target, float maxDistanceDelta);
  static glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta);
  // t wrapped into [0, length).
  static float Repeat(float t, float length);
  // t bounced back and forth between 0 and length.
  static float PingPong(float t, float length);
  // The shortest signed difference target - current in degrees, in (-180, 180].
  static float DeltaAngle(float current, float target);

  // --- Vectors -------------------------------------------------------------------------------------------
  // Unsigned angle between two directions in degrees, [0, 180]; 0 when either is (nearly) zero.
  static float Angle(const glm::vec3& from, const glm::vec3& to);
  // Angle from `from` to `to` in degrees, positive when the turn is clockwise looking along `axis` (the
  // left-handed rule: +Z to +X about +Y is +90). Parallel and opposite vectors count as positive.
  static float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);
  // Turns `current` towards `target` by at most maxRadiansDelta and changes its length by at most
  // maxMagnitudeDelta. Opposite vectors turn about an arbitrary, but fixed, perpendicular axis.
  static glm::vec3 RotateTowards(const glm::vec3& current, const glm::vec3& target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
  // Spherical interpolation of direction with linear interpolation of length; t clamped to [0, 1].
  static glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t);
  // Squared distance below 1e-10.
  static bool Approximately(const glm::vec3& a, const glm::vec3& b);

  // --- Rotations -----------------------------------------------------------------------------------------
  // The rotation that maps local +Z onto `forward` and keeps local +Y as close to `up` as possible. A zero
  // forward gives the identity; a forward parallel to `up` gives the shortest turn from +Z onto it.
  static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = Up());
  // The shortest rotation that turns direction `from` onto direction `to`.
  static glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);
  static glm::quat AngleAxis(float degrees, const glm::vec3& axis);
  // Euler angles in degrees, applied Z, then X, then Y.
  static glm::quat EulerToQuat(const glm::vec3& degrees);
  // The inverse of EulerToQuat, each angle in [0, 360). At gimbal lock (x = +-90) z is 0.
  static glm::vec3 QuatToEuler(const glm::quat& q);
  // The angle in degrees of the rotation from a to b, [0, 180].
  static float Angle(const glm::quat& a, const glm::quat& b);
  // Turns `from` towards `to` by at most maxDegreesDelta degrees.
  static glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegreesDelta);
  // Normalized linear interpolation along the shortest path; t clamped to [0, 1].
  static glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t);
  // Spherical interpolation along the shortest path; t clamped to [0, 1].
  static glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
  // Same rotation up to a tolerance of about 0.16 degrees; q and -q are the same rotation.
  static bool Approximately(const glm::quat& a, const glm::quat& b);

 private:
  static glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t);
  static glm::vec3 AnyPerpendicular(const glm::vec3& unit);
};

}  // namespace skyrend
