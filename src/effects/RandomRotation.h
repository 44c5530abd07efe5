#pragma once
// Tumbles its object about an axis that drifts towards a new random direction every few seconds. It runs on
// real time, so debris keeps tumbling while the game is paused or slowed.
#include <glm/vec3.hpp>

#include "platform/scene/Behaviour.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class RandomRotation : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(RandomRotation)
  static void Describe(TypeBuilder<RandomRotation>& type);

 protected:
  void OnCreate() override;
  void OnFrame(float dt) override;

 private:
  float _rotationSpeed = 140.0f;
  float _accelerationSpeed = 2.0f;
  float _rotationTimer = 2.0f;

  glm::vec3 _targetRotation{0.0f};
  glm::vec3 _rotation{0.0f};
  float _currentTime = 0.0f;
};

}  // namespace skyrend
