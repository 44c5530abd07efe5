/*
 * Sets the follow camera's z offset each frame from the helicopter's take-off and its smoothed
 * cargo addend. Both the helicopter and the offset component must be present.
 */
#include "helicopter/HelicopterCameraMovement.h"

#include <algorithm>

#include "helicopter/HelicopterMovement.h"
#include "platform/camera/CameraFollowOffset.h"
#include "platform/content/TypeBuilder.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/SceneObject.h"

namespace skyrend {

void HelicopterCameraMovement::OnCreate() {
  _offset = Owner().GetComponent<CameraFollowOffset>();
  if (CameraFollowOffset* offset = _offset.Get()) _baseZ = offset->Offset().z;
}

void HelicopterCameraMovement::OnFrame(float dt) {
  HelicopterMovement& movement = *_helicopter;
  CameraFollowOffset& offset = *_offset;
  _addition = MathUtil::LerpClamped(_addition, movement.CargoVisual(), dt * CameraOffsetSpeed);
  // An addend of 0.3 in full flight gives 1.3 / 1.3, a blend of 1.
  const float blend = std::clamp((_addition + movement.AirMultiplier()) / FarthestAt, 0.0f, 1.0f);
  glm::vec3 o = offset.Offset();
  // Starting from _baseZ avoids compounding: -10 reaches -33 at most.
  o.z = MathUtil::LerpClamped(_baseZ, _baseZ * FarthestFactor, blend);
  offset.SetOffset(o);
}

void HelicopterCameraMovement::Describe(TypeBuilder<HelicopterCameraMovement>& type) {
  type.Field("_helicopter", &HelicopterCameraMovement::_helicopter);
}

}  // namespace skyrend
