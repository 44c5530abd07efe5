#include "core/GameTypes.h"

#include "helicopter/HelicopterTypes.h"
#include "monsters/MonsterTypes.h"
#include "platform/content/ContentTypes.h"
#include "platform/content/EngineTypes.h"
#include "platform/content/TypeRegistry.h"

namespace skyrend {

void RegisterGameTypes(TypeRegistry& types) {
  RegisterContentTypes(types);
  RegisterEngineTypes(types);
  RegisterMonsterTypes(types);
  RegisterHelicopterTypes(types);
}

}  // namespace skyrend
