#pragma once
// A trigger volume inside which the helicopter heals; the helicopter does the healing.
#include "core/IZone.h"
#include "platform/scene/Behaviour.h"

namespace skyrend {

class HealZone final : public Behaviour, public IZone {
 public:
  SKYREND_COMPONENT_NAME(HealZone)
};

}  // namespace skyrend
