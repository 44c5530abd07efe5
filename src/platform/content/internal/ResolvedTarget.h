#pragma once
// What a reference to an object of the same file points at: while compiling, the object's description (its
// prototype components); while building, the live object.
#include <vector>

#include "platform/content/internal/LocalRef.h"

namespace skyrend {

class Component;
class SceneObject;

struct ResolvedTarget {
  LocalRef ref;
  SceneObject* live = nullptr;  // set while building
  const std::vector<Component*>* components =
      nullptr;  // the object's components (prototypes while compiling)
};

}  // namespace skyrend
