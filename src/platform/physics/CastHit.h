#pragma once
// One collider touched by a ray or a sphere cast.
#include <cstdint>
#include <glm/vec3.hpp>

#include "platform/physics/PhysicsIds.h"

namespace skyrend {

struct CastHit {
  ColliderId collider;
  BodyId body;                 // the body the collider is attached to, or none for a static collider
  std::uint64_t userData = 0;  // the collider's user data
  float distance = 0.0f;       // how far the ray or sphere travelled before touching; 0 for a start overlap
  glm::vec3 point{0.0f};       // the touching point on the collider
  glm::vec3 normal{0.0f};      // the collider's surface normal there, facing the caster
};

}  // namespace skyrend
