#pragma once
// The content types the shipped content uses, registered the way the game registers them.
#include "app/AllTypes.h"
#include "platform/content/TypeRegistry.h"

namespace skyrend::testing {

inline void RegisterShippedTypes(TypeRegistry& types) {
  RegisterAllTypes(types);
}

inline const char* ContentRoot() {
  return SKYREND_SOURCE_DIR "/content";
}

}  // namespace skyrend::testing
