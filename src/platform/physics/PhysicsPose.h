#pragma once
// A rigid pose: where a body or a collider's object sits in the world.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace skyrend {

struct PhysicsPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace skyrend
