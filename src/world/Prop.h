#pragma once
// A loose object of the arena that a thrower can pick up, fling in a straight line and smash. A thrown prop
// that meets the helicopter hurts it once and is gone; one left lying fades away after a while unless it
// is part of the arena's base dressing.
#include <glm/vec3.hpp>
#include <memory>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class BoxCollider;
class FracturableBody;
class MeshCollider;
class Rigidbody;
class Timer;

class Prop : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(Prop)
  // Flight speed of a thrown prop, units per second.
  static constexpr float SpeedMultiplier = 14.14f;
  // Seconds a prop lies about before it fades.
  static constexpr float TimeoutSeconds = 90.0f;
  // Seconds after a smash before the intact object comes back.
  static constexpr float ResetSeconds = 60.0f;

  Prop();
  ~Prop() override;

  bool IsBase() const { return _isBase; }
  bool IsThrowed() const { return _isThrowed; }
  bool IsFaded() const { return _isFaded; }
  // Taken into a holder and not yet thrown.
  bool IsHeld() const { return _isHeld; }
  // Smashed and not yet back in one piece.
  bool IsDemolished() const { return _isDemolished; }
  SceneObject* ThrowingParent() const { return _throwingParent.Get(); }
  const glm::vec3& Direction() const { return _direction; }
  float Damage() const { return _damage; }
  bool CanAutoFade() const { return _canAutoFade; }

  void Take(SceneObject& parent);
  void Throw(SceneObject& parent, const glm::vec3& targetPosition, float damage);
  void Demolish(const glm::vec3& position);

  static void Describe(TypeBuilder<Prop>& type);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnFrame(float dt) override;
  void OnPhysicsStep(float dt) override;
  // A thrown prop that meets a helicopter hurts it and is gone; anything else neither stops nor turns it.
  void OnTriggerEnter(Collider& other) override;

 private:
  void OnTimeout();
  void ResetState();

  bool _canAutoFade = true;
  bool _isBase = false;

  Handle<FracturableBody> _fracturableBody;
  Handle<Rigidbody> _rigidbody;
  Handle<MeshCollider> _collider;
  Handle<BoxCollider> _trigger;
  glm::vec3 _direction{0.0f, 0.0f, 1.0f};
  float _damage = 0.0f;
  std::unique_ptr<Timer> _timeoutTimer;
  bool _isThrowed = false;
  bool _isFaded = false;
  bool _isHeld = false;
  bool _isDemolished = false;
  bool _hasHit = false;
  Handle<SceneObject> _throwingParent;
};

}  // namespace skyrend
