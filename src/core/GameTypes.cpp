#include "core/GameTypes.h"

#include "helicopter/HelicopterTypes.h"
#include "monsters/MonsterTypes.h"
#include "platform/content/ContentTypes.h"
#include "platform/content/EngineTypes.h"
#include "platform/content/TypeRegistry.h"

namespace skyrend {

void RegisterGameTypes(TypeRegistry& types) {
  RegisterContentTypes(types);
  // The game's physics layers, until they move into a settings file of their own.
  LayerTable& layers = types.Layers();
  layers.Define(4, "Water");
  layers.Define(8, "Monster");
  layers.Define(9, "Helicopter");
  layers.Define(10, "Ground");
  layers.Define(11, "Missile");
  layers.Define(12, "Pickup");
  RegisterEngineTypes(types);
  RegisterMonsterTypes(types);
  RegisterHelicopterTypes(types);
}

}  // namespace skyrend
