#pragma once
// A camera position the camera brain can show. The live one (active and enabled) with the highest priority
// is shown; among equals the most recently enabled wins.
//
// Placement, recomputed whenever asked:
// - with a follow target: the target's point plus the CameraFollowOffset of this object (zero without one);
//   otherwise this object's own position;
// - with a look-at target: turned to look at that target's point (world up); otherwise this object's own
//   rotation;
// - following a CameraTargetGroup: also pulled back along the view until the group's sphere fits the
//   vertical field of view.
// A target's point is a CameraTargetGroup's centre, or the object's position.
#include "platform/camera/CameraState.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/SceneObject.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class VirtualCamera final : public Component {
 public:
  SKYREND_COMPONENT_NAME(VirtualCamera)

  int Priority() const { return _priority; }
  void SetPriority(int priority) { _priority = priority; }
  SceneObject* Follow() const { return _follow.Get(); }
  void SetFollow(SceneObject* target) { _follow = target; }
  SceneObject* LookAt() const { return _lookAt.Get(); }
  void SetLookAt(SceneObject* target) { _lookAt = target; }
  float FieldOfView() const { return _fieldOfView; }
  // Degrees, clamped to [0.01, 179]; non-finite values are ignored.
  void SetFieldOfView(float degrees);

  bool IsLive() const { return IsActiveAndEnabled(); }
  // Grows each time a virtual camera is enabled.
  long long ActivationOrder() const { return _activation; }

  CameraState State() const;
  static glm::vec3 TargetPoint(const SceneObject& target);

  static void Describe(TypeBuilder<VirtualCamera>& type);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  int _priority = 10;
  Handle<SceneObject> _follow;
  Handle<SceneObject> _lookAt;
  float _fieldOfView = 60.0f;
  long long _activation = 0;
};

}  // namespace skyrend
