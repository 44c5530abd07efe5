#pragma once
// An axis-aligned box for meshes and renderers; empty until something is put into it.
#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace skyrend {

struct RenderBounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  bool empty = true;

  void Encapsulate(const glm::vec3& p) {
    if (empty) {
      min = max = p;
      empty = false;
    } else {
      min = glm::min(min, p);
      max = glm::max(max, p);
    }
  }
  glm::vec3 Center() const { return (min + max) * 0.5f; }
  glm::vec3 Size() const { return max - min; }
};

}  // namespace skyrend
