#pragma once
// Tumbles its object about an axis that drifts towards a new random direction every few seconds. It runs on
// real time, so debris keeps tumbling while the game is paused or slowed.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Behaviour.h"
#include "platform/scene/IReusable.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class RandomRotation : public Behaviour, public IReusable {
 public:
  SKYREND_COMPONENT_NAME(RandomRotation)
  static void Describe(TypeBuilder<RandomRotation>& type);

  // Back at the pose it was made with, tumbling about fresh random axes, as a new copy starts.
  void OnReused() override;

 protected:
  void OnCreate() override;
  void OnFrame(float dt) override;

 private:
  void DrawAxes();

  float _rotationSpeed = 140.0f;
  float _accelerationSpeed = 2.0f;
  float _rotationTimer = 2.0f;

  glm::vec3 _targetRotation{0.0f};
  glm::vec3 _rotation{0.0f};
  float _currentTime = 0.0f;
  glm::quat _startRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace skyrend
