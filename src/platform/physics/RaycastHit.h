#pragma once
// One hit of a ray or sphere cast, in scene terms.
#include <glm/vec3.hpp>

namespace skyrend {

class Collider;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the collider is attached to, or null for static geometry
  float distance = 0;              // along the cast; 0 for a shape that overlapped the start
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
};

}  // namespace skyrend
