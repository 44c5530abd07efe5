#include "platform/gl/ViewVolume.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace skyrend::gl {

ViewVolume::ViewVolume(const glm::mat4& viewProj) {
  // Clip space keeps -w <= x, y, z <= w: each bound is a sum or difference of the matrix's rows.
  const glm::vec4 row[4] = {
      {viewProj[0][0], viewProj[1][0], viewProj[2][0], viewProj[3][0]},
      {viewProj[0][1], viewProj[1][1], viewProj[2][1], viewProj[3][1]},
      {viewProj[0][2], viewProj[1][2], viewProj[2][2], viewProj[3][2]},
      {viewProj[0][3], viewProj[1][3], viewProj[2][3], viewProj[3][3]},
  };
  for (int axis = 0; axis < 3; ++axis) {
    _planes[static_cast<size_t>(axis * 2)] = row[3] + row[axis];
    _planes[static_cast<size_t>(axis * 2 + 1)] = row[3] - row[axis];
  }
}

bool ViewVolume::MayShow(const RenderBounds& bounds, const glm::mat4& model) const {
  if (bounds.empty) return true;
  const glm::vec3 centre = glm::vec3(model * glm::vec4(bounds.Center(), 1.0f));
  const glm::vec3 half = bounds.Size() * 0.5f;
  // The placed box's own axis-aligned box: each world axis reaches as far as the model's axes lean on it.
  const glm::vec3 reach =
      glm::vec3(std::abs(model[0][0]), std::abs(model[0][1]), std::abs(model[0][2])) * half.x +
      glm::vec3(std::abs(model[1][0]), std::abs(model[1][1]), std::abs(model[1][2])) * half.y +
      glm::vec3(std::abs(model[2][0]), std::abs(model[2][1]), std::abs(model[2][2])) * half.z;
  for (const glm::vec4& p : _planes) {
    const glm::vec3 n(p);
    // The box's corner furthest along the plane's inward side: when even it is outside, all of it is.
    const float furthest = glm::dot(n, centre) + glm::dot(glm::abs(n), reach) + p.w;
    if (furthest < 0.0f) return false;
  }
  return true;
}

}  // namespace skyrend::gl
