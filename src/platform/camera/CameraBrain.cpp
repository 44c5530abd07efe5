/*
 * Chooses and smooths the view shown each frame. UpdateBrain asks CameraSystem for the best
 * virtual camera, starts a blend or a cut when the answer changes, computes the output state and
 * has Apply write it to the owner and its Camera. The last output is kept between frames because
 * it is the starting point of the next blend.
 */
#include "platform/camera/CameraBrain.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraSystem.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/content/AccessorField.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace skyrend {

void CameraBrain::SetDefaultBlend(float seconds) {
  if (std::isfinite(seconds)) _defaultBlend = std::max(0.0f, seconds);
}

void CameraBrain::UpdateBrain(float dt) {
  auto* system = GetWorld().FindSystem<CameraSystem>();
  VirtualCamera* best = system ? system->BestVirtualCamera() : nullptr;
  // The active camera and any blend in progress are left untouched, so the same camera returning
  // later causes no new blend.
  if (!best) return;
  if (best != _active.Get()) {
    if (_hasOutput && _defaultBlend > 0.0f) {
      // An interrupted blend starts over from what is on screen now.
      _from = _blending ? nullptr : _active.Get();
      // Taken even when _from is set, since that camera may stop being live halfway through the
      // blend.
      _fromSnapshot = _output;
      _blending = true;
      _blendElapsed = 0;
      // Copied so that a later SetDefaultBlend leaves a running blend alone; it is above 0 here,
      // which keeps the division below valid.
      _blendDuration = _defaultBlend;
    } else {
      _blending = false;
    }
    _active = best;
  }
  const CameraState target = best->State();
  if (_blending) {
    _blendElapsed += std::max(0.0f, dt);
    float t = _blendElapsed / _blendDuration;
    if (t >= 1.0f) {
      _blending = false;
      _output = target;
    } else {
      VirtualCamera* from = _from.Get();
      // A live outgoing camera is read afresh each frame, so its own movement continues during the
      // blend.
      const CameraState start = from && from->IsLive() ? from->State() : _fromSnapshot;
      // Half a second into a 2 second blend, t is 0.25 and the eased weight is about 0.156.
      _output = CameraState::Blend(start, target, t * t * (3.0f - 2.0f * t));
    }
  } else {
    _output = target;
  }
  _hasOutput = true;
  Apply();
}

void CameraBrain::Apply() {
  Owner().SetPositionAndRotation(_output.position, _output.rotation);
  if (auto* camera = Owner().GetComponentInChildren<Camera>(true))
    camera->SetFieldOfView(_output.fieldOfView);
}

void CameraBrain::OnCreate() {
  if (auto* system = GetWorld().FindSystem<CameraSystem>()) system->_brains.Add(this);
}

void CameraBrain::OnDestroy() {
  if (auto* system = GetWorld().FindSystem<CameraSystem>()) system->_brains.Remove(this);
}

void CameraBrain::Describe(TypeBuilder<CameraBrain>& type) {
  type.Field("defaultBlend", &CameraBrain::_defaultBlend).Check([](const CameraBrain& b, CheckContext& c) {
    if (b._defaultBlend < 0) c.Problem("defaultBlend", "must be at least 0 seconds");
  });
}

}  // namespace skyrend
