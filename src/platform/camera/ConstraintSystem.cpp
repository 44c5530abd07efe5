/*
 * Runs the active position constraints through a stage hook held from construction to destruction.
 */
#include "platform/camera/ConstraintSystem.h"

#include "platform/camera/PositionConstraint.h"
#include "platform/scene/World.h"

namespace skyrend {

ConstraintSystem::ConstraintSystem(World& world) : _world(world) {
  // Constraints not created yet are skipped because their own OnCreate adds them later; taking
  // them here would add them twice.
  for (auto* c : _world.FindObjectsOfType<PositionConstraint>(true))
    if (c->IsCreated()) _constraints.Add(c);
  _hook = _world.AddStageHook(FrameStage::Constraints, [this](float) { ApplyAll(); });
}

ConstraintSystem::~ConstraintSystem() {
  _world.RemoveStageHook(FrameStage::Constraints, _hook);
}

void ConstraintSystem::ApplyAll() {
  const auto& items = _constraints.Items();
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i]->IsActiveAndEnabled()) items[i]->Apply();
}

}  // namespace skyrend
