/*
 * Tumbles the object with two random unit vectors: _rotation, which turns it each frame, and
 * _targetRotation, which _rotation is slerped towards and which is redrawn whenever _rotationTimer
 * runs out. Creation and reuse both draw a fresh pair.
 */
#include "effects/RandomRotation.h"

#include "platform/content/TypeBuilder.h"
#include "platform/math/MathUtil.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace skyrend {

void RandomRotation::OnCreate() {
  _startRotation = Owner().LocalRotation();
  DrawAxes();
}

void RandomRotation::OnReused() {
  // The tumble builds up in the local rotation, so the pose stored by OnCreate has to be put back.
  Owner().SetLocalRotation(_startRotation);
  _currentTime = 0.0f;
  DrawAxes();
}

void RandomRotation::DrawAxes() {
  Random& random = GetWorld().RequireService<Random>();
  _targetRotation = random.OnUnitSphere();
  _rotation = random.OnUnitSphere();
}

void RandomRotation::OnFrame(float) {
  const float dt = GetWorld().Time().unscaledDeltaTime;
  _currentTime += dt;
  if (_currentTime >= _rotationTimer) {
    _currentTime = 0.0f;
    _targetRotation = GetWorld().RequireService<Random>().OnUnitSphere();
  }
  _rotation = MathUtil::Slerp(_rotation, _targetRotation, _accelerationSpeed * dt);
  // Multiplying on the right turns the object about its own axes. With the default speed, a 0.02 s
  // step scales _rotation by 140 * 0.02 = 2.8.
  Owner().SetLocalRotation(Owner().LocalRotation() *
                           MathUtil::EulerToQuat(_rotation * (_rotationSpeed * dt)));
}

void RandomRotation::Describe(TypeBuilder<RandomRotation>& type) {
  type.Field("_rotationSpeed", &RandomRotation::_rotationSpeed)
      .Field("_accelerationSpeed", &RandomRotation::_accelerationSpeed)
      .Field("_rotationTimer", &RandomRotation::_rotationTimer);
}

}  // namespace skyrend
