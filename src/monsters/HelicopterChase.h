#pragma once
// The step of the brains that watch the sky: look for the helicopter above the monster and, unless the
// monster is busy attacking, turn the brain's direction towards it on the ground plane. The aim is kept
// short so that the monster turns where it stands instead of walking at the helicopter; the turn closes
// rotationSpeed * dt of the gap a frame, all of it once that reaches 1.
#include <glm/vec2.hpp>

#include "platform/scene/Handle.h"
#include "platform/scene/LayerBits.h"

namespace skyrend {

class Monster;
class SceneObject;

class HelicopterChase {
 public:
  enum class Outcome {
    NoHelicopter,  // nothing within reach, or the monster is dead: the brain goes its own way
    Attacking,     // the helicopter is there but the monster is mid-attack: the direction stays as it was
    Turned,        // the direction turned towards the helicopter
  };

  Outcome Step(Monster& monster, LayerBits mask, float aimLength, float rotationSpeed, float dt,
               glm::vec2& direction);

  // The helicopter's collider object the last step found, or null.
  SceneObject* LastTarget() const { return _lastTarget.Get(); }
  void Forget() { _lastTarget = nullptr; }

 private:
  Handle<SceneObject> _lastTarget;
};

}  // namespace skyrend
