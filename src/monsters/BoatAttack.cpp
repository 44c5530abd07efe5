/*
 * Splits a shot between StartAttack, which records an order, and the Gunner routine, which carries
 * it out frames later. They share _ordered, _target and _fireAt: StartAttack writes them, and the
 * gunner polls the flag and the time before launching. The end of the flight is reported through
 * Monster::OnAttacked, while damage is dealt separately in Hit, which also switches off the marker
 * and the throwing animation.
 */
#include "monsters/BoatAttack.h"

#include <cstring>

#include "monsters/IHelicopterTarget.h"
#include "monsters/Monster.h"
#include "monsters/MonsterAnimation.h"
#include "platform/content/TypeBuilder.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/TemplatePool.h"
#include "platform/scene/TransformTweens.h"
#include "platform/scene/World.h"

namespace skyrend {

void BoatAttack::StartAttack() {
  SetAttacking(true);
  const glm::vec3 p = _monster->Helicopter()->HealthObject().Position();
  SceneObject& marker = _attackCenter.Ref();
  // The marker keeps its own height, so the sweep in Hit starts from the marker's level and not
  // from the helicopter's.
  marker.SetPosition(glm::vec3(p.x, marker.Position().y, p.z));
  SceneObject& gun = _gun.Ref();
  TransformTweens::Rotate(gun, MathUtil::LookRotation(p - gun.Position()), AimingDelay);
  // An order given while a missile is still in the air is fired once it has landed.
  _ordered = true;
  _target = p;
  // An order given at time 10.0 is due at 11.2. A further order before the launch overwrites
  // target and time: there is one pending shot, not a queue.
  _fireAt = GetWorld().Time().time + static_cast<double>(AimingDelay);
}

void BoatAttack::Hit(float damage) {
  const glm::vec3 origin = _attackCenter->Position();
  const int count = GetWorld().System<PhysicsSystem>().SphereCastNonAlloc(
      origin, _hitRadius, glm::vec3(0, 1, 0), HitTestLength, _hits, _helicopterLayerMask);
  for (int i = 0; i < count; ++i) {
    auto* helicopter = _hits[static_cast<size_t>(i)].collider->Owner().GetComponent<IHelicopterTarget>();
    if (helicopter && helicopter->IsAlive()) {
      helicopter->TakeDamage(damage);
      // Stopping here keeps a helicopter with several colliders from taking the damage once for
      // each.
      break;
    }
  }
  SetAttacking(false);
}

void BoatAttack::Reset() {
  SetAttacking(false);
}

void BoatAttack::OnCreate() {
  _monster = Owner().GetComponent<Monster>();
}

void BoatAttack::OnEnable() {
  // Deactivating the boat ended the gunner with the shot it was serving.
  _ordered = false;
  _gunner = StartRoutine(Gunner());
}

void BoatAttack::SetAttacking(bool active) {
  _animation->IsThrowing = active;
  _attackCenter->SetActive(active);
}

// The polled state is itself a BoatAttack pointer, so its bytes are copied out to get back to the
// component.
bool BoatAttack::Ordered(const void* state) {
  const BoatAttack* self;
  std::memcpy(static_cast<void*>(&self), state, sizeof(self));
  return self->_ordered;
}

bool BoatAttack::FireDue(const void* state) {
  const BoatAttack* self;
  std::memcpy(static_cast<void*>(&self), state, sizeof(self));
  return self->GetWorld().Time().time >= self->_fireAt;
}

Routine BoatAttack::Gunner() {
  TemplatePool& pool = GetWorld().System<TemplatePool>();
  for (;;) {
    co_await WaitForPoll<const BoatAttack*>{this, &BoatAttack::Ordered};
    co_await WaitForPoll<const BoatAttack*>{this, &BoatAttack::FireDue};
    // Cleared before the flight, not after it, or an order arriving while the missile travels
    // would be wiped out. The target is copied for the same reason: that order overwrites _target.
    _ordered = false;
    const glm::vec3 target = _target;
    Handle<SceneObject> missile = &pool.Acquire(_missileTemplate.Ref(), _gun->Position(), _gun->Rotation());
    // For a target at height 20 the flight ends once the missile is at 19 or above. The handle is
    // tested again each frame because the missile may be gone when the routine resumes.
    while (missile && missile->Position().y < target.y - 1.0f) {
      SceneObject& m = missile.Ref();
      m.SetPosition(m.Position() + m.Forward() * (_missileSpeed * GetWorld().Time().deltaTime));
      co_await WaitForNextFrame{};
    }
    if (SceneObject* m = missile.Get()) pool.Release(*m);
    if (ParticleEffect* explosion = _explosion.Get()) explosion->Play();
    _monster->OnAttacked();
  }
}

void BoatAttack::Describe(TypeBuilder<BoatAttack>& type) {
  type.Field("_animation", &BoatAttack::_animation)
      .Field("_attackCenter", &BoatAttack::_attackCenter)
      .Field("_gun", &BoatAttack::_gun)
      .Field("_hitRadius", &BoatAttack::_hitRadius)
      .Field("_helicopterLayerMask", &BoatAttack::_helicopterLayerMask)
      .Field("_missileTemplate", &BoatAttack::_missileTemplate)
      .Field("_missileSpeed", &BoatAttack::_missileSpeed)
      .Field("_explosion", &BoatAttack::_explosion)
      .Check([](const BoatAttack& b, CheckContext& c) {
        if (b._hitRadius < 0) c.Problem("_hitRadius", "must be at least 0");
        if (!(b._missileSpeed > 0))
          c.Problem("_missileSpeed", "must be above 0 (the missile would never arrive)");
      });
}

}  // namespace skyrend
