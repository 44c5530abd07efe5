/*
 * Turns both rotors a little each frame, by an angle that follows the movement's eased
 * AirMultiplier. The owner must also carry a HelicopterMovement.
 */
#include "helicopter/HelicopterAnimation.h"

#include "core/MathExtensions.h"
#include "helicopter/HelicopterMovement.h"
#include "platform/content/TypeBuilder.h"
#include "platform/math/MathUtil.h"

namespace skyrend {

using extensions::MathExtensions;

void HelicopterAnimation::OnCreate() {
  _movement = Owner().GetComponent<HelicopterMovement>();
}

void HelicopterAnimation::OnFrame(float dt) {
  // Scaling by dt keeps the rate independent of frame rate: 100 degrees per second at full ease
  // turns 2 degrees in 0.02 s.
  const float degrees = _speed * MathExtensions::CubicOut(_movement->AirMultiplier()) * dt;
  if (SceneObject* top = _topRotor.Get())
    top->SetLocalRotation(top->LocalRotation() * MathUtil::AngleAxis(degrees, -MathUtil::Up()));
  if (SceneObject* back = _backRotor.Get())
    back->SetLocalRotation(back->LocalRotation() * MathUtil::AngleAxis(degrees, -MathUtil::Right()));
}

void HelicopterAnimation::Describe(TypeBuilder<HelicopterAnimation>& type) {
  type.Field("_topRotor", &HelicopterAnimation::_topRotor)
      .Field("_backRotor", &HelicopterAnimation::_backRotor)
      .Field("_speed", &HelicopterAnimation::_speed);
}

}  // namespace skyrend
