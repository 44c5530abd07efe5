#include "platform/render/OffScreenIndicatorTarget.h"

#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"

namespace skyrend {

void OffScreenIndicatorTarget::OnCreate() {
  if (auto* system = GetWorld().Service<RenderSystem>()) system->_indicators.Add(this);
}

void OffScreenIndicatorTarget::OnDestroy() {
  if (auto* system = GetWorld().Service<RenderSystem>()) system->_indicators.Remove(this);
}

}  // namespace skyrend
