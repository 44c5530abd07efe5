#pragma once
// Puts the best virtual camera's view on the camera: the live virtual camera of highest priority (ties: the
// most recently enabled). When that choice changes it blends from what it showed to the new camera over
// DefaultBlend() seconds of game time with an ease in and out; the first choice, and any with a blend time
// of 0, is a cut. Without any live virtual camera the camera stays where it is.
//
// It moves its own object and sets the field of view of the Camera on it or below it. A camera on a child
// object keeps its local position free for effects such as camera shake.
#include "platform/camera/CameraState.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Camera;
class VirtualCamera;

class CameraBrain final : public Component {
 public:
  SKYREND_COMPONENT_NAME(CameraBrain)

  float DefaultBlend() const { return _defaultBlend; }
  // Seconds, at least 0.
  void SetDefaultBlend(float seconds);

  VirtualCamera* ActiveVirtualCamera() const { return _active.Get(); }
  bool IsBlending() const { return _blending; }
  // What the camera was last given.
  const CameraState& Output() const { return _output; }

  // The Camera stage calls this once per frame.
  void UpdateBrain(float dt);

  static void Describe(TypeBuilder<CameraBrain>& type);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Apply();

  float _defaultBlend = 2.0f;
  Handle<VirtualCamera> _active;
  Handle<VirtualCamera> _from;  // the camera blended away from while it stays live
  CameraState _fromSnapshot;    // where the blend started, for when it does not
  CameraState _output;
  float _blendDuration = 0;
  float _blendElapsed = 0;
  bool _blending = false;
  bool _hasOutput = false;
};

}  // namespace skyrend
