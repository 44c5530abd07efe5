#pragma once
// On the helicopter's follow camera: pulls the camera back as the helicopter takes off and as cargo upgrades
// make it bigger, up to 3.3 times the authored distance.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class CameraFollowOffset;
class HelicopterMovement;

class HelicopterCameraMovement final : public Behaviour {
 public:
  static constexpr float CameraOffsetSpeed = 5.0f;
  static constexpr float FarthestFactor = 3.3f;
  // Take-off plus cargo addend at which the camera is farthest back.
  static constexpr float FarthestAt = 1.3f;

  SKYREND_COMPONENT_NAME(HelicopterCameraMovement)

  static void Describe(TypeBuilder<HelicopterCameraMovement>& type);

 protected:
  void OnCreate() override;
  void OnFrame(float dt) override;

 private:
  Handle<HelicopterMovement> _helicopter;

  Handle<CameraFollowOffset> _offset;
  float _baseZ = 0.0f;
  float _addition = 0.0f;
};

}  // namespace skyrend
