/*
 * Works out where a virtual camera stands and looks from its follow and look-at targets, afresh on
 * each State call. The component adds itself to the world's CameraSystem on creation, takes a new
 * activation number from it on each enable, and leaves it on destruction.
 */
#include "platform/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/camera/CameraFollowOffset.h"
#include "platform/camera/CameraSystem.h"
#include "platform/camera/CameraTargetGroup.h"
#include "platform/content/AccessorField.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/World.h"

namespace skyrend {

void VirtualCamera::SetFieldOfView(float degrees) {
  if (std::isfinite(degrees)) _fieldOfView = std::clamp(degrees, 0.01f, 179.0f);
}

glm::vec3 VirtualCamera::TargetPoint(const SceneObject& target) {
  if (auto* group = target.GetComponent<CameraTargetGroup>()) return group->Position();
  return target.Position();
}

CameraState VirtualCamera::State() const {
  CameraState s;
  s.fieldOfView = _fieldOfView;
  s.position = Owner().Position();
  s.rotation = Owner().Rotation();
  float pullBack = 0.0f;
  if (SceneObject* follow = _follow.Get()) {
    auto* offset = Owner().GetComponent<CameraFollowOffset>();
    s.position = TargetPoint(*follow) + (offset ? offset->Offset() : glm::vec3(0.0f));
    // At this distance the group's radius spans half the view height at its centre: radius 2 with
    // a 60 degree field gives 2 / tan(30) = about 3.46.
    if (auto* group = follow->GetComponent<CameraTargetGroup>())
      pullBack = group->Radius() / std::tan(glm::radians(_fieldOfView) * 0.5f);
  }
  if (SceneObject* lookAt = _lookAt.Get()) {
    glm::vec3 along = TargetPoint(*lookAt) - s.position;
    // When the camera sits on its look-at point there is no direction to turn to, so the owner's
    // rotation stays.
    if (glm::length(along) > 1e-6f) s.rotation = MathUtil::LookRotation(along, MathUtil::Up());
  }
  // Done last because it needs the final rotation; moving straight back along the view keeps the
  // look-at point centred.
  if (pullBack > 0.0f) s.position -= MathUtil::ForwardOf(s.rotation) * pullBack;
  return s;
}

void VirtualCamera::OnCreate() {
  if (auto* system = GetWorld().FindSystem<CameraSystem>()) system->_virtualCameras.Add(this);
}

void VirtualCamera::OnEnable() {
  if (auto* system = GetWorld().FindSystem<CameraSystem>()) _activation = ++system->_activations;
}

void VirtualCamera::OnDestroy() {
  if (auto* system = GetWorld().FindSystem<CameraSystem>()) system->_virtualCameras.Remove(this);
}

void VirtualCamera::Describe(TypeBuilder<VirtualCamera>& type) {
  type.Field("priority", &VirtualCamera::_priority)
      .Field("follow", &VirtualCamera::_follow)
      .Field("lookAt", &VirtualCamera::_lookAt)
      .Field("fieldOfView", &VirtualCamera::_fieldOfView)
      .Check([](const VirtualCamera& cam, CheckContext& c) {
        if (!(cam._fieldOfView >= 0.01f && cam._fieldOfView <= 179.0f))
          c.Problem("fieldOfView", "must be from 0.01 to 179 degrees");
      });
}

}  // namespace skyrend
