#pragma once
#include <glm/vec2.hpp>

#include "platform/nav/NavAreas.h"

#include <vector>

namespace skyrend {

// A vertical prism whose walkable surfaces take an area type when baked. Recast keeps the ground inside a
// closed mesh taller than the agent as an unreachable island; a Not Walkable volume over the mesh's footprint
// removes it.
struct NavVolume {
  std::vector<glm::vec2> footprint;  // convex, on the ground plane: x to world x, y to world z
  float minY = 0.0f;                 // surfaces whose height lies in [minY, maxY] are marked
  float maxY = 0.0f;
  int area = NavAreas::NotWalkable;
};

}  // namespace skyrend
