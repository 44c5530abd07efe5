/*
 * Mixes two camera states with one shared weight, so position, rotation and lens arrive together.
 */
#include "platform/camera/CameraState.h"

#include "platform/math/MathUtil.h"

namespace skyrend {

CameraState CameraState::Blend(const CameraState& from, const CameraState& to, float t) {
  t = MathUtil::Clamp01(t);
  CameraState s;
  s.position = MathUtil::LerpClamped(from.position, to.position, t);
  s.rotation = MathUtil::Slerp(from.rotation, to.rotation, t);
  // From 60 to 40 degrees at t = 0.25 gives 55.
  s.fieldOfView = MathUtil::LerpClamped(from.fieldOfView, to.fieldOfView, t);
  return s;
}

}  // namespace skyrend
