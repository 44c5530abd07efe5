#include "app/AllTypes.h"

#include "core/CoreTypes.h"
#include "effects/EffectsTypes.h"
#include "helicopter/HelicopterTypes.h"
#include "levels/LevelsTypes.h"
#include "monsters/MonsterTypes.h"
#include "platform/content/EngineTypes.h"
#include "platform/content/TypeRegistry.h"

namespace skyrend {

void RegisterAllTypes(TypeRegistry& types) {
  // Engine first: game types name its records and assets (materials, layers).
  RegisterEngineTypes(types);
  RegisterCoreTypes(types);
  RegisterMonsterTypes(types);
  RegisterHelicopterTypes(types);
  RegisterEffectsTypes(types);
  RegisterLevelsTypes(types);
}

}  // namespace skyrend
