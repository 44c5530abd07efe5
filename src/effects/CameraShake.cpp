#include "effects/CameraShake.h"

#include "platform/Errors.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraSystem.h"
#include "platform/content/TypeBuilder.h"
#include "platform/math/MathUtil.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace skyrend {

namespace {
// Closer to rest than this with nothing shaking, the camera is put exactly at rest: the interpolation alone
// only ever halves the gap, and would leave a remainder far below what anyone can see creeping on for ever.
constexpr float SettleDistance = 1e-4f;
}  // namespace

CameraShake* CameraShake::Instance(const World& world) {
  const CameraSystem* cameras = world.FindSystem<CameraSystem>();
  return cameras ? dynamic_cast<CameraShake*>(cameras->Shake()) : nullptr;
}

bool CameraShake::TryAddShake(World& world, float duration, float strength) {
  const CameraSystem* cameras = world.FindSystem<CameraSystem>();
  if (!cameras || (!cameras->Shake() && !Camera::Main(world))) return false;
  AddShake(world, duration, strength);
  return true;
}

void CameraShake::AddShake(World& world, float duration, float strength) {
  CameraSystem& cameras = world.System<CameraSystem>();
  if (!cameras.Shake()) {
    Camera* main = Camera::Main(world);
    if (!main) throw InvalidOperationError("CameraShake.AddShake: no main camera to shake");
    main->Owner().AddComponent<CameraShake>();
  }
  ICameraShake* shake = cameras.Shake();
  if (!shake)
    throw InvalidOperationError("CameraShake.AddShake: the camera shake made could not take charge");
  shake->Add(duration, strength);
}

void CameraShake::Add(float duration, float strength) {
  _shakes.push_back(Shake{duration, strength});
}

void CameraShake::OnCreate() {
  if (!GetWorld().System<CameraSystem>().ClaimShake(*this)) GetWorld().Destroy(this);
  _originalPos = Owner().LocalPosition();
}

void CameraShake::OnAfterFrame(float dt) {
  // A second shake on its way out must not pull the camera against the one in charge.
  if (GetWorld().System<CameraSystem>().Shake() != this) return;
  glm::vec3 target = _originalPos;
  if (_shakes.empty()) {
    const glm::vec3 local = Owner().LocalPosition();
    if (local == target) return;
    if (glm::length(local - target) < SettleDistance) {
      Owner().SetLocalPosition(target);
      return;
    }
  } else {
    Random& random = GetWorld().RequireService<Random>();
    glm::vec3 offset(0.0f);
    for (size_t i = 0; i < _shakes.size();) {
      Shake& shake = _shakes[i];
      if (shake.Duration > 0.0f) {
        offset += random.InsideUnitSphere() * (_shakeAmount * shake.Duration * shake.Strength);
        shake.Duration -= dt * _decreaseFactor;
        ++i;
      } else {
        _shakes.erase(_shakes.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
    target += offset;
  }
  Owner().SetLocalPosition(MathUtil::Slerp(Owner().LocalPosition(), target, _shakeSpeed * dt));
}

void CameraShake::Describe(TypeBuilder<CameraShake>& type) {
  type.Field("_shakeAmount", &CameraShake::_shakeAmount)
      .Field("_shakeSpeed", &CameraShake::_shakeSpeed)
      .Field("_decreaseFactor", &CameraShake::_decreaseFactor)
      .Check([](const CameraShake&, CheckContext& c) {
        // The brain puts its object where the chosen view is after every shake has moved it.
        if (c.Sibling<CameraBrain>())
          c.Problem("",
                    "a CameraBrain on the same object overwrites the shake each frame: put the Camera and "
                    "its CameraShake on a child of the brain's object");
      });
}

}  // namespace skyrend
