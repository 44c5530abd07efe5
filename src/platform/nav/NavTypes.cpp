/*
 * Adds the agent and area components to the caller's type registry, keeping no state here.
 */
#include "platform/nav/NavTypes.h"

#include "platform/content/TypeRegistry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshArea.h"

namespace skyrend {

void RegisterNavTypes(TypeRegistry& types) {
  types.AddComponent<NavMeshAgent>();
  types.AddComponent<NavMeshArea>();
}

}  // namespace skyrend
