/*
 * StartAttack switches on the throwing animation and the vision cone and keeps one hand watcher
 * running. Hit lets the projectile go, pushes it and books the damage, which LandDelayedHit deals
 * before it ends the attack and refills the hand. Reset ends the attack state at once but books
 * the drop for later. They share the projectile handle, which is read through Projectile() so that
 * one already put away counts as gone.
 */
#include "monsters/MonsterAttackThrowing.h"

#include "monsters/FieldOfView.h"
#include "monsters/IHelicopterTarget.h"
#include "monsters/Monster.h"
#include "monsters/MonsterAnimation.h"
#include "monsters/ProjectileLifetime.h"
#include "platform/content/TypeBuilder.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/TemplatePool.h"
#include "platform/scene/World.h"

namespace skyrend {

void MonsterAttackThrowing::StartAttack() {
  SetAttacking(true);
  // A watcher from an earlier attack may still be waiting on the hand; it serves this attack too.
  if (!IsWatching()) _watcher = StartRoutine(WatchHand());
}

void MonsterAttackThrowing::Hit(float damage) {
  // Release comes before the push because a held body is kinematic, and forces do not move a
  // kinematic body.
  ReleaseProjectile();
  if (Rigidbody* p = Projectile()) p->AddForce(_monster->Owner().Forward() * _force, ForceMode::Force);
  // A delayed call, not a routine: a routine's frame is allocated, and a thrower throws all fight long.
  _pendingDamage = damage;
  // Booked even when no projectile was left to push: the damage depends on the vision cone, not on
  // the projectile's flight.
  Invoke(HitOperation, HitDelay);
}

void MonsterAttackThrowing::Reset() {
  SetAttacking(false);
  // A delayed call, not a routine: a routine's frame is allocated, and a monster is reset at every death.
  Invoke(DropOperation, DropDelayAfterReset);
}

Rigidbody* MonsterAttackThrowing::Projectile() const {
  Rigidbody* body = _projectile.Get();
  if (!body) return nullptr;
  // The handle may still resolve after the pool took the object back. If the count was 3 when the
  // hand was filled and is 4 now, the projectile is gone for this attack.
  if (const ProjectileLifetime* lifetime = _projectileLifetime.Get())
    if (lifetime->PutAwayCount() != _projectilePutAways) return nullptr;
  return body;
}

bool MonsterAttackThrowing::IsWatching() const {
  return static_cast<bool>(_watcher) && GetWorld().Routines().IsRunning(_watcher);
}

void MonsterAttackThrowing::OnCreate() {
  _monster = Owner().GetComponent<Monster>();
  ExposeOperation(DropOperation, [this] { ReleaseProjectile(); });
  ExposeOperation(HitOperation, [this] { LandDelayedHit(); });
  SpawnHeldProjectile();
}

void MonsterAttackThrowing::OnDisable() {
  // As a routine would, a pending drop or hit ends with the attack.
  CancelInvoke(DropOperation);
  CancelInvoke(HitOperation);
}

void MonsterAttackThrowing::SetAttacking(bool active) {
  _animation->IsThrowing = active;
  _fieldOfView->Owner().SetActive(active);
}

void MonsterAttackThrowing::SpawnHeldProjectile() {
  SceneObject& hand = _throwPoint.Ref();
  SceneObject& o = GetWorld().System<TemplatePool>().Acquire(_projectileTemplate.Ref(), hand.Position(),
                                                             hand.Rotation(), &hand);
  Rigidbody* body = o.GetComponent<Rigidbody>();
  if (body) {
    body->SetUseGravity(false);
    body->SetKinematic(true);
  }
  _projectile = body;
  ProjectileLifetime* lifetime = o.GetComponent<ProjectileLifetime>();
  _projectileLifetime = lifetime;
  // Without a ProjectileLifetime the 0 is not compared with anything, as Projectile() then goes by
  // the body handle alone.
  _projectilePutAways = lifetime ? lifetime->PutAwayCount() : 0;
}

void MonsterAttackThrowing::ReleaseProjectile() {
  Rigidbody* body = Projectile();
  if (!body) return;
  // Having no parent is also what lets ProjectileLifetime start ageing the projectile.
  body->Owner().SetParent(nullptr, true);
  body->SetUseGravity(true);
  body->SetKinematic(false);
}

bool MonsterAttackThrowing::ProjectileGone(const void* state) {
  const MonsterAttackThrowing* self;
  // `state` points at the stored pointer, not at the component, so the pointer's bytes are copied
  // out first.
  std::memcpy(static_cast<void*>(&self), state, sizeof(self));
  return self->Projectile() == nullptr;
}

Routine MonsterAttackThrowing::WatchHand() {
  co_await WaitForPoll<const MonsterAttackThrowing*>{this, &MonsterAttackThrowing::ProjectileGone};
  SpawnHeldProjectile();
  // The routine counts as running through this pause, so an attack started within it adds no
  // second watcher.
  co_await WaitForSeconds{RefillPause};
}

void MonsterAttackThrowing::LandDelayedHit() {
  IHelicopterTarget* helicopter = nullptr;
  // The cone is tested now, not at the throw, so a helicopter that has left it in the meantime
  // takes no damage.
  if (_fieldOfView->TryFindVisibleTarget(helicopter)) helicopter->TakeDamage(_pendingDamage);
  SetAttacking(false);
  // Only the handle is let go; the thrown projectile flies on while a new one fills the hand.
  _projectile = nullptr;
  SpawnHeldProjectile();
}

void MonsterAttackThrowing::Describe(TypeBuilder<MonsterAttackThrowing>& type) {
  type.Field("_fieldOfView", &MonsterAttackThrowing::_fieldOfView)
      .Field("_animation", &MonsterAttackThrowing::_animation)
      .Field("_throwPoint", &MonsterAttackThrowing::_throwPoint)
      .Field("_projectileTemplate", &MonsterAttackThrowing::_projectileTemplate)
      .Field("_force", &MonsterAttackThrowing::_force);
}

}  // namespace skyrend
