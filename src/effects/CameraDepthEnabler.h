#pragma once
// Asks its camera for a depth texture, for shaders that read the scene's depth.
#include "platform/scene/Behaviour.h"

namespace skyrend {

class CameraDepthEnabler : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(CameraDepthEnabler)

 protected:
  void OnCreate() override;
};

}  // namespace skyrend
