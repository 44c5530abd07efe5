/*
 * Registers the two core components with the type registry, so that content can name them.
 */
#include "core/CoreTypes.h"

#include "core/OneTimeInitializer.h"
#include "core/PlayTimeLogger.h"
#include "platform/content/TypeRegistry.h"

namespace skyrend {

void RegisterCoreTypes(TypeRegistry& types) {
  types.AddComponent<OneTimeInitializer>();
  types.AddComponent<PlayTimeLogger>();
}

}  // namespace skyrend
