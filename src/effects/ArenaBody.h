#pragma once
// Marks the arena's body, so that what hits the arena can tell it from everything else.
#include "platform/scene/Behaviour.h"

namespace skyrend {

class ArenaBody : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(ArenaBody)
};

}  // namespace skyrend
