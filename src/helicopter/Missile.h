#pragma once
// A homing missile fired by the helicopter. It speeds up and turns toward its target every physics step, and
// bursts on the first living monster it touches (hurting it), on the arena, when its target dies or when
// its lifetime ends; after a burst it flies on straight for a moment and is put back in the world's
// TemplatePool, from which the helicopter fires it again.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>

#include "core/IHealthComponent.h"
#include "core/Timer.h"
#include "platform/content/TemplateRef.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/scene/IReusable.h"
#include "platform/scene/LayerBits.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Collider;
class MaterialAsset;
class ParticleEffect;
class Renderer;
class Rigidbody;

class Missile final : public Behaviour, public IReusable {
 public:
  static constexpr float Lifetime = 3.0f;
  // How long a burst missile stays before it is removed.
  static constexpr float BurstLinger = 1.2f;
  // A burst smashes the props lying this close to it.
  static constexpr float PropSmashRadius = 1.5f;

  SKYREND_COMPONENT_NAME(Missile)

  // Called right after the missile is made; a null material keeps the authored one.
  void Initialize(IHealthComponent& target, float damage, MaterialAsset* material);
  // Fired again from the pool: back to a fresh launch, with no speed, a full lifetime, the flame burning
  // and no trail.
  void OnReused() override;

  float CurrentSpeed() const { return _currentSpeed; }
  float DamageDealt() const { return _damage; }
  // The collider is switched off by the burst.
  bool HasBurst() const;

  static void Describe(TypeBuilder<Missile>& type);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnPhysicsStep(float dt) override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void Burst();
  void ShowBurstEffect(const glm::vec3& at);
  glm::vec3 BodyPosition() const;
  glm::quat BodyRotation() const;

  float _maxSpeed = 10.0f;
  float _rotationMultiplier = 10.0f;
  float _acceleration = 5.0f;
  Handle<ParticleEffect> _flameEffect;
  TemplateRef _destroyEffect;
  // Compared, as a number, with the layer number of what the missile touches.
  LayerBits _arenaLayer;

  Handle<Rigidbody> _rigidbody;
  Handle<Renderer> _renderer;
  Handle<Collider> _collider;
  Handle<IHealthComponent> _target;
  float _currentSpeed = 0.0f;
  float _damage = 0.0f;
  std::unique_ptr<Timer> _timer;
  // Seconds since the burst; below 0 before it.
  float _burstAge = -1.0f;
};

}  // namespace skyrend
