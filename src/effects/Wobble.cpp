/*
 * Places the object each frame at its base position plus a sine-driven share of the offset. The
 * phase comes from world time, so no error builds up between frames.
 */
#include "effects/Wobble.h"

#include <cmath>
#include <numbers>

#include "platform/content/TypeBuilder.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace skyrend {

void Wobble::OnCreate() {
  _basePosition = Owner().LocalPosition();
  DrawPhase();
}

void Wobble::OnReused() {
  Owner().SetLocalPosition(_basePosition);
  DrawPhase();
}

void Wobble::DrawPhase() {
  // Objects placed side by side must not bob in step.
  _timeOffset = (GetWorld().RequireService<Random>().Value() - 0.5f) * std::numbers::pi_v<float>;
}

void Wobble::OnFrame(float) {
  const double phase =
      GetWorld().Time().time * static_cast<double>(_speed) + static_cast<double>(_timeOffset);
  // Maps the sine from -1..1 to 0..1: a sine of 0 gives 0.5, half the offset.
  const float k = static_cast<float>(std::sin(phase)) * 0.5f + 0.5f;
  Owner().SetLocalPosition(_basePosition + _offset * k);
}

void Wobble::Describe(TypeBuilder<Wobble>& type) {
  type.Field("_offset", &Wobble::_offset).Field("_speed", &Wobble::_speed);
}

}  // namespace skyrend
