#pragma once
// A blast in the arena smashes the props it reaches (each comes back whole a minute later).
#include <glm/vec3.hpp>

namespace skyrend {

class World;

class PropSmash {
 public:
  // Colliders a blast looks at; a blast among more than this many (the ground, monsters, props) may miss
  // a prop at its edge.
  static constexpr int MaxColliders = 32;
  // Demolishes every prop with a collider within `radius` of `center`, once each; returns how many.
  static int Around(World& world, const glm::vec3& center, float radius);
};

}  // namespace skyrend
