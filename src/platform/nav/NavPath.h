#pragma once
#include <glm/vec3.hpp>

#include <vector>

namespace skyrend {

enum class NavPathStatus {
  Complete,  // ends at the destination
  Partial,   // the destination cannot be reached; ends at the nearest reachable point
  Invalid,   // no path
};

// Corners of the shortest path on the mesh, from the start point to the end point.
struct NavPath {
  NavPathStatus status = NavPathStatus::Invalid;
  std::vector<glm::vec3> corners;

  float Length() const;
};

}  // namespace skyrend
