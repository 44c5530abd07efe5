#pragma once
// Spins the top and tail rotors at a rate that follows the take-off: still on the ground, full speed once
// airborne.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class HelicopterMovement;

class HelicopterAnimation final : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(HelicopterAnimation)

  static void Describe(TypeBuilder<HelicopterAnimation>& type);

 protected:
  void OnCreate() override;
  void OnFrame(float dt) override;

 private:
  Handle<SceneObject> _topRotor;
  Handle<SceneObject> _backRotor;
  // Degrees per second at full take-off.
  float _speed = 100.0f;

  Handle<HelicopterMovement> _movement;
};

}  // namespace skyrend
