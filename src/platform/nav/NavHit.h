#pragma once
#include <glm/vec3.hpp>

#include <cstdint>
#include <limits>

namespace skyrend {

// The answer of a sample or a ray on the navigation mesh. A sample that finds nothing leaves position at
// (+inf, +inf, +inf), which callers test for.
struct NavHit {
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  glm::vec3 position{Infinity, Infinity, Infinity};
  glm::vec3 normal{0.0f};  // rays only: the wall's normal on the ground plane
  float distance = Infinity;
  std::uint32_t mask = 0;  // the area bit of the polygon hit
  bool hit = false;
};

}  // namespace skyrend
