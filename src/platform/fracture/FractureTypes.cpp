/*
 * Makes the fracturable body known to the type registry as a component.
 */
#include "platform/fracture/FractureTypes.h"

#include "platform/content/TypeRegistry.h"
#include "platform/fracture/FracturableBody.h"

namespace skyrend {

void RegisterFractureTypes(TypeRegistry& types) {
  types.AddComponent<FracturableBody>();
}

}  // namespace skyrend
