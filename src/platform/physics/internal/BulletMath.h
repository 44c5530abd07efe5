#pragma once
// Conversions between GLM and Bullet types, and the double-precision frame that the exact query geometry
// works in.
#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

namespace skyrend::physics {

inline btVector3 ToBt(glm::vec3 v) {
  return btVector3(v.x, v.y, v.z);
}
inline btVector3 ToBt(glm::dvec3 v) {
  return btVector3(static_cast<btScalar>(v.x), static_cast<btScalar>(v.y), static_cast<btScalar>(v.z));
}
inline btQuaternion ToBt(glm::quat q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::vec3 ToGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline glm::dvec3 ToGlmD(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline glm::quat ToGlm(const btQuaternion& q) {
  return glm::quat(q.w(), q.x(), q.y(), q.z());
}
// t * btTransform(identity, v) without building and multiplying by the identity: the same numbers (up to the
// sign of a zero), at a fraction of the cost. Placing shapes on the query path does this for every hit.
inline btTransform Shifted(const btTransform& t, const btVector3& v) {
  return btTransform(t.getBasis(), t(v));
}

inline btTransform MakeTransform(glm::vec3 p, glm::quat q) {
  return btTransform(ToBt(q), ToBt(p));
}

// A rigid frame (rotation, then translation) in double precision. Queries move their rays and points into a
// shape's frame with it, so that long casts far from the origin keep their precision.
struct Frame {
  glm::dmat3 rotation{1.0};
  glm::dvec3 position{0.0};

  static Frame From(const btTransform& t) {
    Frame f;
    const btMatrix3x3& b = t.getBasis();
    for (int c = 0; c < 3; ++c)
      for (int r = 0; r < 3; ++r) f.rotation[c][r] = b[r][c];
    f.position = ToGlmD(t.getOrigin());
    return f;
  }
  glm::dvec3 PointToLocal(glm::dvec3 p) const { return glm::transpose(rotation) * (p - position); }
  glm::dvec3 DirToLocal(glm::dvec3 d) const { return glm::transpose(rotation) * d; }
  glm::dvec3 PointToWorld(glm::dvec3 p) const { return rotation * p + position; }
  glm::dvec3 DirToWorld(glm::dvec3 d) const { return rotation * d; }
};

}  // namespace skyrend::physics
