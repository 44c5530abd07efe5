#pragma once
// Runs once per application start: becomes the single persistent instance, fixes the frame rate, counts the
// start, starts analytics and, when the game was started inside a level scene, starts that level.
#include "platform/scene/Behaviour.h"

namespace skyrend {

class OneTimeInitializer : public Behaviour {
 public:
  static constexpr int TargetFrameRate = 60;
  SKYREND_COMPONENT_NAME(OneTimeInitializer)

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  bool _isInstance = false;
};

}  // namespace skyrend
