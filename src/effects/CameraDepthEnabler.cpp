/*
 * Requests the depth texture once, at creation; an object without a Camera is left alone.
 */
#include "effects/CameraDepthEnabler.h"

#include "platform/camera/Camera.h"
#include "platform/scene/SceneObject.h"

namespace skyrend {

void CameraDepthEnabler::OnCreate() {
  if (Camera* camera = Owner().GetComponent<Camera>()) camera->SetDepthTextureMode(DepthTextureMode::Depth);
}

}  // namespace skyrend
