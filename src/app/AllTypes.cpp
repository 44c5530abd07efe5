/*
 * Hands one caller-supplied registry to the engine's registration function and then to seven game
 * ones in turn, so each adds its types to what the earlier calls left there.
 */
#include "app/AllTypes.h"

#include "core/CoreTypes.h"
#include "effects/EffectsTypes.h"
#include "helicopter/HelicopterTypes.h"
#include "levels/LevelsTypes.h"
#include "menus/MenusTypes.h"
#include "monsters/MonsterTypes.h"
#include "platform/content/TypeRegistry.h"
#include "platform/engine/EngineTypes.h"
#include "world/WorldTypes.h"

namespace skyrend {

void RegisterAllTypes(TypeRegistry& types) {
  // Engine first: game types name its records and assets (materials, layers).
  RegisterEngineTypes(types);
  RegisterCoreTypes(types);
  RegisterMonsterTypes(types);
  RegisterHelicopterTypes(types);
  RegisterEffectsTypes(types);
  RegisterMenusTypes(types);
  RegisterWorldTypes(types);
  RegisterLevelsTypes(types);
}

}  // namespace skyrend
