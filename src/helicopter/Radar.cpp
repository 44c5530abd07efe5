/*
 * Keeps two radii: the target that SetOffset chooses and the current one that OnFrame eases
 * towards it. ShowOffset passes the current radius to the cloud material and the collider, and
 * Hides tests against the same value, so visibility follows the moving edge and not the level just
 * bought. While enabled, the radar is the world's ICloudCover service.
 */
#include "helicopter/Radar.h"

#include <cmath>

#include "core/Constants.h"
#include "platform/Errors.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/content/MaterialAsset.h"
#include "platform/content/TypeBuilder.h"
#include "platform/math/MathUtil.h"
#include "platform/render/AssetMaterials.h"
#include "platform/render/Material.h"
#include "platform/scene/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace skyrend {

namespace {
constexpr float FadeSeconds = 1.0f;
constexpr float ShotSeconds = 1.5f;
constexpr float SettledWithin = 1e-4f;
}  // namespace

void Radar::SetOffset(float newOffset, bool animated) {
  // Written as a negated comparison so that NaN is refused as well as zero and negative values.
  if (!(newOffset > 0)) throw ArgumentOutOfRangeError("newOffset", "the cloud offset must be above 0");
  if (!animated) {
    _targetOffset = newOffset;
    return;
  }
  VirtualCamera& camera = *_animationCamera;
  CanvasGroup& labels = *_worldUI;
  camera.SetPriority(AnimationCameraPriority);
  // The steps run in turn: labels fade out for 1 s, the target changes and the shot holds for 1.5
  // s, then the camera gives up its priority and the labels return over 1 s, 3.5 s in all.
  // CurrentOffset therefore starts to move only after the first second.
  GetWorld()
      .Tweens()
      .Sequence()
      .SetTarget(static_cast<const Component*>(this))
      .SetName("radar shot")
      .Append(UiTweens::Fade(labels, 0.0f, FadeSeconds))
      .AppendCallback([this, newOffset] { _targetOffset = newOffset; })
      .AppendInterval(ShotSeconds)
      .AppendCallback([shot = Handle<VirtualCamera>(&camera)] {
        // Looked up through a handle because the camera may be gone by the time this step runs.
        if (VirtualCamera* c = shot.Get()) c->SetPriority(0);
      })
      .Append(UiTweens::Fade(labels, 1.0f, FadeSeconds));
}

void Radar::OnCreate() {
  if (MaterialAsset* asset = _cloudsMaterial.Get()) _material = AssetMaterials::Shared(*asset);
  // An offset set before creation applies at once, without easing up from 0.
  _currentOffset = _targetOffset;
  if (_material) _material->SetFloat(Constants::Offset, _currentOffset);
}

void Radar::OnEnable() {
  GetWorld().SetService<ICloudCover>(this);
}

void Radar::OnDisable() {
  // Another cover may have registered since; only this radar's own registration is cleared.
  if (GetWorld().Service<ICloudCover>() == this) GetWorld().SetService<ICloudCover>(nullptr);
}

bool Radar::Hides(glm::vec3 eye, glm::vec3 point) const {
  const SceneObject* cover = _cover.Get();
  const glm::vec3 centre = cover ? cover->Position() : Owner().Position();
  // Past this test the eye is strictly above the plane and the point strictly below it, so the
  // division that follows cannot be by zero.
  if (point.y >= centre.y || eye.y <= centre.y) return false;
  // Share of the way from eye to point at which the plane is crossed: eye at 50, plane at 20 and
  // point at 0 give -30 / -50 = 0.6.
  const float t = (centre.y - eye.y) / (point.y - eye.y);
  const glm::vec3 through = eye + (point - eye) * t;
  return std::hypot(through.x - centre.x, through.z - centre.z) > _currentOffset;
}

void Radar::OnFrame(float dt) {
  // Easing covers a share of the remaining gap and would creep on for a long time; this ends the
  // updates once the gap is negligible.
  if (std::fabs(_currentOffset - _targetOffset) <= SettledWithin) return;
  // With dt 0.02 the share is 0.03, so a move from 100 to 200 reaches 103 after one frame.
  _currentOffset = MathUtil::LerpClamped(_currentOffset, _targetOffset, dt * OffsetSpeed);
  ShowOffset();
}

void Radar::ShowOffset() {
  if (_material) _material->SetFloat(Constants::Offset, _currentOffset);
  if (SceneObject* collider = _cloudsCollider.Get())
    collider->SetLocalScale(glm::vec3(1.0f) * (_currentOffset / ColliderScaleOffset));
}

void Radar::Describe(TypeBuilder<Radar>& type) {
  type.Field("_cloudsMaterial", &Radar::_cloudsMaterial)
      .Field("_cloudsCollider", &Radar::_cloudsCollider)
      .Field("_worldUI", &Radar::_worldUI)
      .Field("_animationCamera", &Radar::_animationCamera)
      .Field("_cover", &Radar::_cover);
}

}  // namespace skyrend
