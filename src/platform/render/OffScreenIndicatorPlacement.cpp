/*
 * Projects a target to the screen and, when it is out of view, slides its mark along the line from
 * the centre to the inset edge.
 */
#include "platform/render/OffScreenIndicatorPlacement.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/camera/Camera.h"
#include "platform/scene/SceneObject.h"

namespace skyrend {

OffScreenIndicatorPlacement OffScreenIndicatorPlacement::Place(const Camera& camera, glm::vec2 screenSize,
                                                               const glm::vec3& target, float margin) {
  OffScreenIndicatorPlacement p;
  screenSize = glm::max(screenSize, glm::vec2(1.0f));
  const glm::vec3 s = camera.WorldToScreenPoint(target, screenSize);
  p.distance = glm::distance(camera.Owner().Position(), target);
  const glm::vec2 point(s.x, s.y);
  if (s.z > 0 && point.x >= 0 && point.y >= 0 && point.x <= screenSize.x && point.y <= screenSize.y) {
    p.onScreen = true;
    p.position = point;
    return p;
  }
  const glm::vec2 centre = screenSize * 0.5f;
  glm::vec2 along = point - centre;
  // Undoes the mirroring. Such a point may also lie within the screen; the scaling below then
  // pushes it out to the edge.
  if (s.z <= 0) along = -along;
  if (glm::length(along) < 1e-6f) along = glm::vec2(0.0f, -1.0f);  // right behind: point down
  const glm::vec2 half = glm::max(centre - glm::vec2(std::max(0.0f, margin)), glm::vec2(0.0f));
  // The smaller scale is where the line first meets the inset box. On 800x600 with margin 50, half
  // is (350, 250); along (700, 100) gives tx 0.5 and ty 2.5, so the mark lands at (750, 350).
  const float tx = std::fabs(along.x) > 1e-9f ? half.x / std::fabs(along.x) : INFINITY;
  const float ty = std::fabs(along.y) > 1e-9f ? half.y / std::fabs(along.y) : INFINITY;
  p.position = centre + along * std::min(tx, ty);
  p.angle = std::atan2(along.y, along.x) * 180.0f / 3.14159265358979f;
  return p;
}

}  // namespace skyrend
