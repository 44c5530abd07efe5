#include "platform/engine/EngineTypes.h"

#include "platform/anim/AnimTypes.h"
#include "platform/camera/CameraTypes.h"
#include "platform/content/ContentTypes.h"
#include "platform/fracture/FractureTypes.h"
#include "platform/nav/NavTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

namespace skyrend {

// Each folder's types after those it builds on, so a field naming another folder's record finds it.
void RegisterEngineTypes(TypeRegistry& types) {
  RegisterContentTypes(types);
  RegisterPhysicsTypes(types);
  RegisterFractureTypes(types);
  RegisterNavTypes(types);
  RegisterRenderTypes(types);
  RegisterCameraTypes(types);
  RegisterUiTypes(types);
  RegisterAnimTypes(types);
}

}  // namespace skyrend
