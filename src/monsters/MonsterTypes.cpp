#include "monsters/MonsterTypes.h"

#include "monsters/MonsterInformation.h"
#include "monsters/Ragdoll.h"
#include "platform/content/TypeRegistry.h"

namespace skyrend {

void RegisterMonsterTypes(TypeRegistry& types) {
  types.AddAsset<models::MonsterInformation>("MonsterInformation");
  types.AddComponent<Ragdoll>();
}

}  // namespace skyrend
