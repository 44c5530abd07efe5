#pragma once
// A homing missile fired by the helicopter. It speeds up and turns toward its target every physics step, and
// bursts on the first living monster it touches (hurting it), on the arena, when its target dies or when
// its lifetime ends; after a burst it flies on straight for a moment and is gone.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>

#include "core/IHealthComponent.h"
#include "core/Timer.h"
#include "platform/content/TemplateRef.h"
#include "platform/physics/LayerBits.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Collider;
class MaterialAsset;
class ParticleEffect;
class Renderer;
class Rigidbody;

class Missile final : public Behaviour {
 public:
  static constexpr float Lifetime = 3.0f;
  // How long a burst missile stays before it is removed.
  static constexpr float BurstLinger = 1.2f;
  // A burst smashes the props lying this close to it.
  static constexpr float PropSmashRadius = 1.5f;

  SKYREND_COMPONENT_NAME(Missile)

  // Called right after the missile is made; a null material keeps the authored one.
  void Initialize(IHealthComponent& target, float damage, MaterialAsset* material);
  // A pooled missile is put away (deactivated) where another would be destroyed, and made new by Relaunch
  // when it is fired again: firing then makes nothing.
  void SetPooled(bool pooled) { _pooled = pooled; }
  // Back to a fresh launch: no speed, a full lifetime, the flame burning, no trail.
  void Relaunch();

  float CurrentSpeed() const { return _currentSpeed; }
  float DamageDealt() const { return _damage; }
  // The collider is switched off by the burst.
  bool HasBurst() const;

  static void Describe(TypeBuilder<Missile>& type);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;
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
  bool _pooled = false;
  // Seconds since the burst of a pooled missile; below 0 before it.
  float _burstAge = -1.0f;
  // A pooled missile's own burst effect, put away (not destroyed) once it has played out and shown again
  // at the next burst, so bursting makes nothing new either.
  Handle<SceneObject> _burstEffect;
};

}  // namespace skyrend
