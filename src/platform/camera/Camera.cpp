/*
 * Converts between world space, camera space and pixels, and keeps the lens values set through its
 * setters within usable ranges. The screen conversions work directly from the owner's pose, the
 * field of view and the aspect ratio rather than through the matrices. The camera enters itself in
 * CameraSystem on creation and leaves on destruction, and Main asks that system for the current
 * choice. RunImageEffects passes a drawn image to the active effects on the same object.
 */
#include "platform/camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/camera/CameraSystem.h"
#include "platform/camera/ImagePass.h"
#include "platform/content/AccessorField.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Screen.h"

namespace skyrend {

namespace {
// Keeps projections finite for points in the camera's own plane.
float SafeDepth(float z) {
  constexpr float Min = 1e-6f;
  if (std::fabs(z) >= Min) return z;
  // The sign survives, so a point just behind the camera stays behind it; exactly 0 counts as in
  // front.
  return z < 0 ? -Min : Min;
}
glm::vec2 SafeSize(glm::vec2 s) {
  // A window dimension of 0 becomes 1, so neither the aspect ratio nor the pixel conversion
  // divides by zero.
  return {std::max(s.x, 1.0f), std::max(s.y, 1.0f)};
}
}  // namespace

Camera* Camera::Main(const World& world) {
  auto* system = world.FindSystem<CameraSystem>();
  return system ? system->MainCamera() : nullptr;
}

void Camera::SetFieldOfView(float degrees) {
  if (std::isfinite(degrees)) _fieldOfView = std::clamp(degrees, 0.01f, 179.0f);
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
  if (!std::isfinite(nearClip) || !std::isfinite(farClip)) return;
  _nearClip = std::max(nearClip, 1e-4f);
  // Far is derived from the already corrected near: asking for near 0.3 and far 0.1 gives a far of
  // about 0.3004, so the depth range does not collapse.
  _farClip = std::max(farClip, _nearClip * 1.001f + 1e-4f);
}

glm::mat4 Camera::ViewMatrix() const {
  glm::mat4 pose = glm::translate(glm::mat4(1.0f), Owner().Position()) * glm::mat4_cast(Owner().Rotation());
  return glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  // The negated comparison also catches NaN, such as the ratio of a 0 by 0 window.
  if (!(aspect > 0.0f) || !std::isfinite(aspect)) aspect = 1.0f;
  return glm::perspectiveLH_NO(glm::radians(_fieldOfView), aspect, _nearClip, _farClip);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const {
  screenSize = SafeSize(screenSize);
  glm::vec3 c = glm::inverse(Owner().Rotation()) * (world - Owner().Position());
  const float tanHalf = std::tan(glm::radians(_fieldOfView) * 0.5f);
  const float aspect = screenSize.x / screenSize.y;
  const float z = SafeDepth(c.z);
  // With a 90 degree field of view (tanHalf = 1) and a 200 by 100 screen (aspect 2), the
  // camera-space point (2, 0, 4) gives ndc (0.25, 0) and so the screen point (125, 50, 4).
  // ScreenToWorldPoint runs the same steps backwards.
  glm::vec2 ndc(c.x / (z * tanHalf * aspect), c.y / (z * tanHalf));
  // The returned depth is the unadjusted c.z, so callers can tell by its sign that a point lies
  // behind the camera, where x and y come out mirrored.
  return {(ndc.x + 1.0f) * 0.5f * screenSize.x, (ndc.y + 1.0f) * 0.5f * screenSize.y, c.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return WorldToScreenPoint(world, GetWorld().System<Screen>().Size());
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen, glm::vec2 screenSize) const {
  screenSize = SafeSize(screenSize);
  const float tanHalf = std::tan(glm::radians(_fieldOfView) * 0.5f);
  const float aspect = screenSize.x / screenSize.y;
  glm::vec2 ndc(screen.x / screenSize.x * 2.0f - 1.0f, screen.y / screenSize.y * 2.0f - 1.0f);
  glm::vec3 c(ndc.x * screen.z * tanHalf * aspect, ndc.y * screen.z * tanHalf, screen.z);
  return Owner().Position() + Owner().Rotation() * c;
}

ScreenRay Camera::ScreenPointToRay(glm::vec2 screen, glm::vec2 screenSize) const {
  screenSize = SafeSize(screenSize);
  const float tanHalf = std::tan(glm::radians(_fieldOfView) * 0.5f);
  const float aspect = screenSize.x / screenSize.y;
  glm::vec2 ndc(screen.x / screenSize.x * 2.0f - 1.0f, screen.y / screenSize.y * 2.0f - 1.0f);
  glm::vec3 along(ndc.x * tanHalf * aspect, ndc.y * tanHalf, 1.0f);
  ScreenRay ray;
  // along has z = 1, so scaling it by the near distance lands on the near plane; normalising it
  // first would leave off-centre origins short of that plane.
  ray.origin = Owner().Position() + Owner().Rotation() * (along * _nearClip);
  ray.direction = glm::normalize(Owner().Rotation() * along);
  return ray;
}

void Camera::RunImageEffects(ImagePass& pass) {
  const auto& components = Owner().Components();
  for (size_t i = 0; i < components.size(); ++i) {
    auto* effect = dynamic_cast<IImageEffect*>(components[i].get());
    if (!effect || !components[i]->IsActiveAndEnabled()) continue;
    components[i]->RunGuarded("OnRenderImage", [&] { effect->OnRenderImage(pass); });
  }
}

void Camera::OnCreate() {
  // A camera created before the CameraSystem exists skips this step and is picked up by that
  // system's constructor.
  if (auto* system = GetWorld().FindSystem<CameraSystem>()) system->_cameras.Add(this);
}

void Camera::OnDestroy() {
  if (auto* system = GetWorld().FindSystem<CameraSystem>()) system->_cameras.Remove(this);
}

void Camera::Describe(TypeBuilder<Camera>& type) {
  type.Field("fieldOfView", &Camera::_fieldOfView)
      .Field("nearClip", &Camera::_nearClip)
      .Field("farClip", &Camera::_farClip)
      .Field("isMain", &Camera::_isMain)
      .Field("depthTextureMode", &Camera::_depthTextureMode)
      .Field("depth", &Camera::_depth)
      .Field("backgroundColor", &Camera::_background)
      .Check([](const Camera& cam, CheckContext& c) {
        // The fields are bound to the members directly, past the setters' clamping, so the limits
        // are tested here. The negated form makes NaN fail as well.
        if (!(cam._fieldOfView >= 0.01f && cam._fieldOfView <= 179.0f))
          c.Problem("fieldOfView", "must be from 0.01 to 179 degrees");
        if (!(cam._nearClip > 0)) c.Problem("nearClip", "must be above 0");
        if (!(cam._farClip > cam._nearClip)) c.Problem("farClip", "must be beyond nearClip");
      });
}

}  // namespace skyrend
