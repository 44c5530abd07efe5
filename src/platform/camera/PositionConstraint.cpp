#include "platform/camera/PositionConstraint.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/ConstraintSystem.h"
#include "platform/scene/World.h"

namespace skyrend {

void PositionConstraint::SetWeight(float weight) {
  if (std::isfinite(weight)) _weight = std::clamp(weight, 0.0f, 1.0f);
}

void PositionConstraint::SetAxes(bool x, bool y, bool z) {
  _axes[0] = x;
  _axes[1] = y;
  _axes[2] = z;
}

void PositionConstraint::Apply() {
  SceneObject* source = _source.Get();
  if (!source) return;
  const glm::vec3 goal = _atRest + (source->Position() + _offset - _atRest) * _weight;
  glm::vec3 p = Owner().Position();
  for (int axis = 0; axis < 3; ++axis)
    if (_axes[axis]) p[axis] = goal[axis];
  Owner().SetPosition(p);
}

void PositionConstraint::OnCreate() {
  if (auto* system = GetWorld().Service<ConstraintSystem>()) system->_constraints.Add(this);
}

void PositionConstraint::OnDestroy() {
  if (auto* system = GetWorld().Service<ConstraintSystem>()) system->_constraints.Remove(this);
}

}  // namespace skyrend
