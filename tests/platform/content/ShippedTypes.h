#pragma once
// The content types the shipped content uses, registered the way the game registers them.
#include "helicopter/HelicopterTypes.h"
#include "monsters/MonsterTypes.h"
#include "platform/content/ContentTypes.h"
#include "platform/content/EngineTypes.h"
#include "platform/content/TypeRegistry.h"

namespace skyrend::testing {

inline void RegisterShippedTypes(TypeRegistry& types) {
  RegisterContentTypes(types);
  RegisterEngineTypes(types);
  RegisterMonsterTypes(types);
  RegisterHelicopterTypes(types);
}

inline const char* ContentRoot() {
  return SKYREND_SOURCE_DIR "/content";
}

}  // namespace skyrend::testing
