/*
 * Makes the camera components, one enum and the target group's member record known to the type
 * registry, so that content can name them and have their values checked.
 */
#include "platform/camera/CameraTypes.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraFollowOffset.h"
#include "platform/camera/CameraTargetGroup.h"
#include "platform/camera/PositionConstraint.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/content/CheckContext.h"
#include "platform/content/TypeRegistry.h"

namespace skyrend {

void RegisterCameraTypes(TypeRegistry& types) {
  types.AddEnum<DepthTextureMode>("DepthTextureMode",
                                  {{"None", DepthTextureMode::None}, {"Depth", DepthTextureMode::Depth}});
  using Member = CameraTargetGroup::Member;
  types.AddRecord<Member>("CameraTargetGroupMember")
      .Field("object", &Member::object)
      .Field("weight", &Member::weight)
      .Field("radius", &Member::radius)
      .Check([](const Member& m, CheckContext& c) {
        // Both checks let 0 through: a weight of 0 is valid and leaves the member out of the
        // framing, and a radius of 0 makes the member count as a bare point.
        if (m.weight < 0) c.Problem("weight", "must be at least 0");
        if (m.radius < 0) c.Problem("radius", "must be at least 0");
      });

  types.AddComponent<Camera>();
  types.AddComponent<VirtualCamera>();
  types.AddComponent<CameraFollowOffset>();
  types.AddComponent<CameraBrain>();
  types.AddComponent<CameraTargetGroup>();
  types.AddComponent<PositionConstraint>();
}

}  // namespace skyrend
