#pragma once
// Where a camera is, where it looks and how wide: what a virtual camera proposes and the brain shows.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace skyrend {

struct CameraState {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;

  // Position and field of view linearly, rotation along the shortest arc; t clamped to [0, 1].
  static CameraState Blend(const CameraState& from, const CameraState& to, float t);
};

}  // namespace skyrend
