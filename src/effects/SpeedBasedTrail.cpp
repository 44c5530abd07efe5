#include "effects/SpeedBasedTrail.h"

#include <glm/geometric.hpp>

#include "platform/content/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace skyrend {

void SpeedBasedTrail::OnCreate() {
  _trail = Owner().GetComponent<TrailRenderer>();
  _previousPosition = Owner().Position();
}

void SpeedBasedTrail::OnFrame(float) {
  // Measured per frame, not per second: the threshold speed follows the frame rate.
  const glm::vec3 position = Owner().Position();
  if (TrailRenderer* trail = _trail.Get())
    trail->SetEmitting(glm::distance(_previousPosition, position) > _minimalSpeed);
  _previousPosition = position;
}

void SpeedBasedTrail::Describe(TypeBuilder<SpeedBasedTrail>& type) {
  type.Field("_minimalSpeed", &SpeedBasedTrail::_minimalSpeed);
}

}  // namespace skyrend
