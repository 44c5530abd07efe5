#pragma once
#include <glm/vec3.hpp>

#include <cstdint>

namespace skyrend {

// A point on the navigation mesh together with the polygon that holds it. Polygon 0 means "not on the mesh".
// Polygon ids belong to one NavMesh.
struct NavLocation {
  std::uint64_t polygon = 0;
  glm::vec3 position{0.0f};

  bool Valid() const { return polygon != 0; }
};

}  // namespace skyrend
