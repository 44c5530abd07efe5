#pragma once
// A world with every engine system, made the way the game makes them.
#include "platform/engine/EngineSystems.h"
#include "platform/scene/World.h"

namespace skyrend::testing {

class EngineWorld : public World {
 public:
  EngineWorld() { InstallEngineSystems(*this); }
};

}  // namespace skyrend::testing
