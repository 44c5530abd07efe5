#pragma once
// Vector helpers for a game played on the horizontal XZ plane: a 2D position (a, b) stands for the world
// point (a, y, b). Headings are degrees clockwise from the plane's +Y axis (world +Z): heading h points along
// (sin h, cos h).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace skyrend::extensions {

class VectorExtensions {
 public:
  VectorExtensions() = delete;

  // The z component of the 3D cross product: positive when b lies counter-clockwise of a.
  static float Cross(const glm::vec2& a, const glm::vec2& b);
  static glm::vec3 Multiply(const glm::vec3& a, const glm::vec3& b);
  // No guard against zero components: those give infinities or NaN.
  static glm::vec3 Divide(const glm::vec3& a, const glm::vec3& b);
  static glm::vec2 GetXZ(const glm::vec3& position);
  static glm::vec3 AsXZ(const glm::vec2& position);
  // True when `point` lies within `radius` of `position` (the rim counts), strictly ahead of `position` along
  // heading `rotation`, and inside the wedge of full opening `angle` degrees whose apex sits radius / 3.5
  // behind `position`.
  static bool IsInsideCircleSector(const glm::vec2& point, const glm::vec2& position, float rotation,
                                   float radius, float angle);
};

}  // namespace skyrend::extensions
