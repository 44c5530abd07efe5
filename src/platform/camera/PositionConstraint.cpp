/*
 * Moves the owner towards a source object's position, axis by axis, when ConstraintSystem calls
 * Apply. A constraint enters that system's list in OnCreate and leaves it in OnDestroy; if no
 * system exists at creation, the system's constructor collects it later.
 */
#include "platform/camera/PositionConstraint.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/ConstraintSystem.h"
#include "platform/content/AccessorField.h"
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
  // The blend starts at the rest position, not at the current one. With rest x 2, source x 10,
  // offset 1 and weight 0.5, x becomes 2 + (11 - 2) * 0.5 = 6.5.
  const glm::vec3 goal = _atRest + (source->Position() + _offset - _atRest) * _weight;
  glm::vec3 p = Owner().Position();
  for (int axis = 0; axis < 3; ++axis)
    if (_axes[axis]) p[axis] = goal[axis];
  Owner().SetPosition(p);
}

void PositionConstraint::OnCreate() {
  if (auto* system = GetWorld().FindSystem<ConstraintSystem>()) system->_constraints.Add(this);
}

void PositionConstraint::OnDestroy() {
  if (auto* system = GetWorld().FindSystem<ConstraintSystem>()) system->_constraints.Remove(this);
}

void PositionConstraint::Describe(TypeBuilder<PositionConstraint>& type) {
  type.Field("source", &PositionConstraint::_source)
      .Field("translationOffset", &PositionConstraint::_offset)
      .Field("translationAtRest", &PositionConstraint::_atRest)
      .Field("weight", &PositionConstraint::_weight);
  AccessorField(
      type, "constrainX", [](auto& p) -> auto& { return p._axes[0]; });
  AccessorField(
      type, "constrainY", [](auto& p) -> auto& { return p._axes[1]; });
  AccessorField(
      type, "constrainZ", [](auto& p) -> auto& { return p._axes[2]; });
  type.Check([](const PositionConstraint& p, CheckContext& c) {
    // Content writes the field without SetWeight's clamp. The negated form also rejects NaN, which
    // fails both comparisons.
    if (!(p._weight >= 0 && p._weight <= 1)) c.Problem("weight", "must be from 0 to 1");
  });
}

}  // namespace skyrend
