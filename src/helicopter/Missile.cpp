#include "helicopter/Missile.h"

#include "core/DamageSource.h"
#include "core/PlayGameSound.h"
#include "effects/CameraShake.h"
#include "monsters/Monster.h"
#include "platform/camera/Camera.h"
#include "platform/content/AccessorField.h"
#include "platform/content/TypeBuilder.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/AssetMaterials.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/TemplatePool.h"
#include "platform/scene/World.h"
#include "world/PropSmash.h"

namespace skyrend {

void Missile::Initialize(IHealthComponent& target, float damage, MaterialAsset* material) {
  _target = &target;
  _damage = damage;
  if (Renderer* renderer = _renderer.Get(); renderer && material)
    renderer->SetSharedMaterial(AssetMaterials::Shared(*material));
}

void Missile::OnReused() {
  _currentSpeed = 0.0f;
  _burstAge = -1.0f;
  if (_timer) _timer->Reset();
  if (Collider* collider = _collider.Get()) collider->SetEnabled(true);
  if (ParticleEffect* flame = _flameEffect.Get()) flame->Play();
  if (TrailRenderer* trail = Owner().GetComponent<TrailRenderer>()) trail->Clear();
}

bool Missile::HasBurst() const {
  const Collider* collider = _collider.Get();
  return !collider || !collider->Enabled();
}

void Missile::OnCreate() {
  _rigidbody = Owner().GetComponent<Rigidbody>();
  // The body mesh, not the trail: the trail keeps its own colours.
  _renderer = Owner().GetComponentInChildren<MeshRenderer>();
  _collider = Owner().GetComponent<Collider>();
}

void Missile::OnEnable() {
  // Subscribed once, for good: the timer is the missile's own and only runs in its physics step, which a
  // disabled missile does not take, and a missile from the pool is enabled again at every launch.
  if (_timer) return;
  _timer = std::make_unique<Timer>(Lifetime);
  _timer->Ticked.Subscribe(this, &Missile::Burst);
}

void Missile::OnPhysicsStep(float dt) {
  if (_burstAge >= 0.0f) {
    _burstAge += dt;
    if (_burstAge >= BurstLinger) {
      _burstAge = -1.0f;
      // One the pool did not make is destroyed instead.
      GetWorld().System<TemplatePool>().Release(Owner());
      return;
    }
  }
  // A target that is gone counts as dead.
  const IHealthComponent* target = _target.Get();
  if ((!target || !target->IsAlive()) && !HasBurst()) {
    Burst();
    return;
  }
  _currentSpeed = MathUtil::LerpClamped(_currentSpeed, _maxSpeed, _acceleration * dt);
  const glm::vec3 position = BodyPosition();
  glm::quat rotation = BodyRotation();
  if (!HasBurst() && target) {
    const glm::vec3 aim = target->HealthObject().Position() + glm::vec3(0, 1, 0);
    const glm::vec3 toAim = aim - position;
    if (glm::dot(toAim, toAim) > 1e-12f)
      rotation = MathUtil::RotateTowards(rotation, MathUtil::LookRotation(toAim),
                                         _currentSpeed * _rotationMultiplier * dt);
  }
  const glm::vec3 next = position + MathUtil::ForwardOf(rotation) * (_currentSpeed * dt);
  if (Rigidbody* body = _rigidbody.Get()) {
    body->MoveRotation(rotation);
    body->MovePosition(next);
  } else {
    Owner().SetPositionAndRotation(next, rotation);
  }
  _timer->Update(dt);
}

void Missile::OnTriggerEnter(Collider& other) {
  // Contacts gathered in the same step as the burst still arrive; a burst missile has no more.
  if (HasBurst()) return;
  SceneObject& object = other.Owner();
  if (Monster* monster = object.GetComponent<Monster>(); monster && monster->IsAlive()) {
    Burst();
    monster->TakeDamage(_damage, DamageSource::Player);
    // A light jolt so a hit is felt; a world without a camera (tests, tools) has nothing to shake.
    if (Camera::Main(GetWorld())) CameraShake::AddShake(GetWorld(), 0.2f, 0.3f);
  } else if (object.Layer() == static_cast<int>(_arenaLayer.value)) {
    Burst();
  }
}

void Missile::Burst() {
  World& world = GetWorld();
  ShowBurstEffect(BodyPosition());
  PropSmash::Around(world, BodyPosition(), PropSmashRadius);
  if (ParticleEffect* flame = _flameEffect.Get()) flame->Stop();
  if (Collider* collider = _collider.Get()) collider->SetEnabled(false);
  PlayGameSound(world, Sound::Explosion, 0.35f);
  if (_burstAge < 0.0f) _burstAge = 0.0f;
}

void Missile::ShowBurstEffect(const glm::vec3& at) {
  // From the world's pool: a burst effect that has played out puts itself back there, so bursting builds
  // nothing once a few have been shown.
  if (const Template* effect = _destroyEffect.Get())
    GetWorld().System<TemplatePool>().Acquire(*effect, at, glm::quat(1, 0, 0, 0));
}

glm::vec3 Missile::BodyPosition() const {
  const Rigidbody* body = _rigidbody.Get();
  return body ? body->Position() : Owner().Position();
}

glm::quat Missile::BodyRotation() const {
  const Rigidbody* body = _rigidbody.Get();
  return body ? body->Rotation() : Owner().Rotation();
}

void Missile::Describe(TypeBuilder<Missile>& type) {
  type.Field("_maxSpeed", &Missile::_maxSpeed)
      .Field("_rotationMultiplier", &Missile::_rotationMultiplier)
      .Field("_acceleration", &Missile::_acceleration)
      .Field("_flameEffect", &Missile::_flameEffect)
      .Field("_destroyEffect", &Missile::_destroyEffect);
  // Authored as the arena's layer number, which is what a touched object's layer is compared with.
  AccessorField(
      type, "_arenaLayer", [](const Missile& m) { return static_cast<int>(m._arenaLayer.value); },
      [](Missile& m, const int& layer) -> std::string {
        if (layer < 0 || layer > 31) return "must be a layer number from 0 to 31";
        m._arenaLayer = LayerBits{static_cast<std::uint32_t>(layer)};
        return "";
      });
  type.Check([](const Missile& m, CheckContext& c) {
    if (m._maxSpeed <= 0) c.Problem("_maxSpeed", "must be above 0");
    if (m._acceleration < 0) c.Problem("_acceleration", "must be at least 0");
  });
}

}  // namespace skyrend
