/*
 * Adds the world's behaviours to the registry it is given, one call per class, so another
 * component needs both its include and a line here.
 */
#include "world/WorldTypes.h"

#include "platform/content/TypeRegistry.h"
#include "world/Barrel.h"
#include "world/Cell.h"
#include "world/People.h"
#include "world/Prop.h"
#include "world/SlowDown.h"
#include "world/Spikes.h"

namespace skyrend {

void RegisterWorldTypes(TypeRegistry& types) {
  types.AddComponent<Prop>();
  types.AddComponent<Barrel>();
  types.AddComponent<SlowDown>();
  types.AddComponent<Spikes>();
  types.AddComponent<Cell>();
  types.AddComponent<people::People>();
}

}  // namespace skyrend
