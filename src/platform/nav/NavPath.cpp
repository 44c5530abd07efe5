/*
 * Sums the straight distances between consecutive corners; no corners or just one gives 0.
 */
#include "platform/nav/NavPath.h"

#include <glm/geometric.hpp>

namespace skyrend {

float NavPath::Length() const {
  float length = 0.0f;
  for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
  return length;
}

}  // namespace skyrend
