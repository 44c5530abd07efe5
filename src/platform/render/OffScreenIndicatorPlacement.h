#pragma once
// Where the off-screen indicator draws a target's mark: on the target's own screen point when it is in
// view, else on the screen's edge (inset by a margin) in the target's direction from the centre, with the
// angle an arrow there points at (degrees, 0 along +x, counter-clockwise). A target behind the camera
// projects mirrored; its arrow still points the way to turn.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace skyrend {

class Camera;

struct OffScreenIndicatorPlacement {
  bool onScreen = false;
  glm::vec2 position{0.0f};
  float angle = 0.0f;
  float distance = 0.0f;  // from the camera, in world units

  static OffScreenIndicatorPlacement Place(const Camera& camera, glm::vec2 screenSize,
                                           const glm::vec3& target, float margin);
};

}  // namespace skyrend
