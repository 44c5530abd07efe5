/*
 * Enters each target in the RenderSystem's indicator list for its lifetime and exposes its colour
 * and mark choices to content.
 */
#include "platform/render/OffScreenIndicatorTarget.h"

#include "platform/content/AccessorField.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"

namespace skyrend {

void OffScreenIndicatorTarget::OnCreate() {
  // A world may have no RenderSystem; the target then exists without being listed.
  if (auto* system = GetWorld().FindSystem<RenderSystem>()) system->_indicators.Add(this);
}

void OffScreenIndicatorTarget::OnDestroy() {
  // The list was given a raw pointer, so it must be removed before the component goes.
  if (auto* system = GetWorld().FindSystem<RenderSystem>()) system->_indicators.Remove(this);
}

void OffScreenIndicatorTarget::Describe(TypeBuilder<OffScreenIndicatorTarget>& type) {
  type.Field("color", &OffScreenIndicatorTarget::_color)
      .Field("needBoxIndicator", &OffScreenIndicatorTarget::_needBoxIndicator)
      .Field("needArrowIndicator", &OffScreenIndicatorTarget::_needArrowIndicator)
      .Field("needDistanceText", &OffScreenIndicatorTarget::_needDistanceText);
}

}  // namespace skyrend
