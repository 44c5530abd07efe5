/*
 * Runs a monster's life from initialisation through attacks to death and revival. Each frame
 * OnFrame tests whether the helicopter is in reach and feeds the attack timer, whose tick calls
 * Attack; that stops the timer and starts the authored attack. The animation's Attacked event then
 * comes back through the repeater to OnAttacked, which lands the damage and starts the timer
 * again. Health and the animation's IsAlive flag together decide when Die may run, and the reach
 * test reads a cast that is kept until its inputs change.
 */
#include "monsters/Monster.h"

#include <glm/geometric.hpp>

#include "monsters/MonsterAnimation.h"
#include "monsters/MonsterAnimationEventsRepeater.h"
#include "monsters/MonsterInformation.h"
#include "platform/Errors.h"
#include "platform/content/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/render/Renderer.h"
#include "platform/scene/TemplatePool.h"
#include "platform/scene/TransformTweens.h"
#include "platform/scene/World.h"

namespace skyrend {

float Monster::MovementSpeed() const {
  const float speed = _information->MovementSpeed();
  const IMonsterAbility* ability = _ability.Get();
  return ability ? ability->TransformSpeed(speed) : speed;
}

bool Monster::Attacking() const {
  const MonsterAnimation* a = _animation.Get();
  return a && a->IsThrowing;
}

Rigidbody* Monster::Body() const {
  const MonsterAnimation* a = _animation.Get();
  return a ? a->Body() : nullptr;
}

void Monster::Initialize(models::MonsterInformation* information) {
  _information = information;
  _hp = _maxHP;
  MonsterAnimation& animation = _animation.Ref();
  // With the playback multiplier still at 1, a clip of 3.96 seconds gives 3.96 / 3 / 0.66 = 2 and
  // so plays in 1.98 seconds, as a clip of any other length would.
  animation.Initialize(information, animation.GetAttackDuration() / 3.0f / 0.66f);
  // Initialize can run again on the same monster, so the old timer is detached before it is
  // replaced.
  if (_attackTimer) _attackTimer->Ticked.Unsubscribe(this, &Monster::Attack);
  _attackTimer = std::make_unique<Timer>(_attackDelay);
  _attackTimer->Ticked.Subscribe(this, &Monster::Attack);
}

void Monster::TakeDamage(float damage, DamageSource source) {
  if (_isWin) return;
  if (damage < 0) throw ArgumentOutOfRangeError("damage", "damage cannot be negative");
  // The sign is checked on the raw damage, before the ability changes it. An ability that returns
  // 0 leaves health as it was.
  if (const IMonsterAbility* ability = _ability.Get()) damage = ability->TransformReceivedDamage(damage);
  _hp -= damage;
  if (_hp > 0)
    _animation->IsAlive = true;
  else
    Die(source);
}

void Monster::Die(DamageSource source) {
  MonsterAnimation& animation = _animation.Ref();
  // Die does nothing while health is left, which is why Kill empties it first. Once a death has
  // finished, IsAlive is false, so a further lethal hit raises no second Died and drops no more
  // boxes.
  if (!animation.IsAlive || _hp > 0 || _isWin) return;
  // Overkill is levelled to 0 before Died is raised, so listeners read HP() as 0 and not as a
  // negative fraction.
  _hp = 0;
  if (Rigidbody* body = animation.Body()) {
    // The mode changes before the body turns kinematic, and Revive goes the other way round, so
    // neither sets Continuous on a kinematic body.
    body->SetCollisionDetectionMode(CollisionDetection::ContinuousSpeculative);
    body->SetKinematic(true);
  }
  if (Collider* c = _collider.Get()) c->SetEnabled(false);
  if (IMonsterAttack* attack = _monsterAttack.Get()) attack->Reset();
  animation.IsAttacking = false;
  Died.Raise(*this, source);
  DropResources();
  animation.IsAlive = false;
}

void Monster::Kill(DamageSource source) {
  if (_isWin || _hp <= 0) return;
  // Health is emptied directly, without TransformReceivedDamage, so an ability that absorbs damage
  // does not stop this.
  _hp = 0;
  Die(source);
}

void Monster::Revive() {
  if (_hp > 0) return;
  _hp = _maxHP;
  if (Rigidbody* body = Body()) {
    body->SetKinematic(false);
    body->SetUseGravity(true);
    body->SetCollisionDetectionMode(CollisionDetection::Continuous);
  }
  if (Collider* c = _collider.Get()) c->SetEnabled(true);
  _animation->IsAlive = true;
  // A monster that died in the middle of an attack left its timer stopped, because OnAttacked
  // ignores the dead and never restarted it.
  if (_attackTimer) {
    _attackTimer->Reset();
    _attackTimer->Start();
  }
  Revived.Raise(*this);
}

float Monster::Reach() const {
  const IMonsterAbility* ability = _ability.Get();
  return ability ? ability->TransformRange(AttackReach) : AttackReach;
}

glm::vec2 Monster::SearchCenter() const {
  const IHelicopterTarget* own = _helicopter.Get();
  const glm::vec3 p = Owner().Position();
  // With the monster at z = 20 and the helicopter 8 up, the centre lies at z = 16. Without a
  // helicopter it is the monster's own position.
  return {p.x, p.z - (own ? own->CurrentHeight() * 0.5f : 0.0f)};
}

std::span<const RaycastHit> Monster::HelicopterHits(LayerBits mask) {
  IHelicopterTarget* own = _helicopter.Get();
  if (!own) return {};
  const float reach = Reach();
  // Written as a negation so that a NaN reach is turned away along with zero and negative ones.
  if (!(reach > 0)) return {};
  PhysicsSystem& physics = GetWorld().System<PhysicsSystem>();
  const CastKey key{physics.QueryVersion(),
                    Owner().Position() + glm::vec3(0, 0, -1) * (own->CurrentHeight() * 0.5f), reach, mask,
                    own};
  // A fresh key has radius -1, which no positive reach equals, so the first search always casts.
  if (!(key == _lastCast)) {
    _lastHitCount =
        physics.SphereCastNonAlloc(key.origin, key.radius, glm::vec3(0, 1, 0), 1000.0f, _lastHits, key.mask);
    _lastCast = key;
  }
  // The span views _lastHits, so a later call that casts again, for instance with another mask,
  // overwrites what an earlier caller still holds.
  return {_lastHits.data(), static_cast<size_t>(_lastHitCount)};
}

bool Monster::HelicopterInRange(IHelicopterTarget*& helicopter) {
  helicopter = nullptr;
  // Without a helicopter in the level there is nothing to reach.
  if (!_helicopter.Get()) return false;
  const float reach = Reach();
  // A move that takes the reach away (the training dummy) leaves nothing to cast.
  if (!(reach > 0)) return false;
  const glm::vec2 center = SearchCenter();
  for (const RaycastHit& hit : HelicopterHits(_helicopterLayerMask)) {
    auto* found = hit.collider->Owner().GetComponent<IHelicopterTarget>();
    if (!found || !found->IsAlive()) continue;
    // The distance is measured to the rigidbody's object when there is one, since the collider may
    // sit on a different object than the body it belongs to.
    const SceneObject& bodyObject = hit.rigidbody ? hit.rigidbody->Owner() : hit.collider->Owner();
    const glm::vec3 p = bodyObject.Position();
    // The cast can touch the edge of a collider whose object lies further out, hence this second
    // test. It is strict: with a reach of 10, an offset of (6, 7) is about 9.2 and counts, while
    // (6, 8) is exactly 10 and does not.
    if (glm::distance(center, glm::vec2(p.x, p.z)) < reach) {
      helicopter = found;
      return true;
    }
  }
  return false;
}

void Monster::OnAttacked() {
  if (!IsAlive() || _isStunned) return;
  ++_attacksInRow;
  // The next delay counts from the hit, not from the start of the attack.
  if (_attackTimer) {
    _attackTimer->Reset();
    _attackTimer->Start();
  }
  if (IMonsterAttack* attack = _monsterAttack.Get()) attack->Hit(_information->Damage());
  _animation->IsAttacking = false;
}

// Nothing in the class clears _isWin again, so from here on TakeDamage, Kill and Die have no
// effect. RunWinningAnimationOnce leaves it alone, and such a monster can still be hurt.
void Monster::RunWinningAnimation() {
  _animation->ActivateWinAnimation(false);
  _isWin = true;
}

void Monster::RunWinningAnimationOnce() {
  _animation->ActivateWinAnimation(true);
}

void Monster::OnCreate() {
  _animation = Owner().GetComponent<MonsterAnimation>();
  _ability = Owner().GetComponent<IMonsterAbility>();
  // Without authored information someone must call Initialize; until then health is 0 and OnFrame
  // treats the monster as dead. The animation handle has to be fetched first, as Initialize uses
  // it.
  if (_information) Initialize(_information.Get());
}

void Monster::OnEnable() {
  if (auto* r = _repeater.Get()) {
    r->Winned.Subscribe(this, &Monster::OnWinAnimationCompleted);
    r->Attacked.Subscribe(this, &Monster::OnAttacked);
  }
}

void Monster::OnDisable() {
  if (auto* r = _repeater.Get()) {
    r->Winned.Unsubscribe(this, &Monster::OnWinAnimationCompleted);
    r->Attacked.Unsubscribe(this, &Monster::OnAttacked);
  }
}

void Monster::OnDestroy() {
  if (_attackTimer) _attackTimer->Ticked.Unsubscribe(this, &Monster::Attack);
}

void Monster::OnFrame(float dt) {
  MonsterAnimation& animation = _animation.Ref();
  animation.IsAttacking = false;
  if (!_information || !IsAlive() || _isStunned) return;
  IHelicopterTarget* helicopter = nullptr;
  if (HelicopterInRange(helicopter)) {
    // The first attack of a row comes sooner: at the defaults, time runs 1.5 times as fast and the
    // 3 second delay is over after 2. Leaving reach ends the row and discards the time already
    // waited.
    _attackTimer->Update(_attacksInRow <= 0 ? dt * _firstAttackMultiplier : dt);
  } else {
    _attacksInRow = 0;
    _attackTimer->Reset();
  }
}

void Monster::Attack() {
  IHelicopterTarget* helicopter = nullptr;
  if (!IsAlive() || !HelicopterInRange(helicopter)) return;
  // Stopped until OnAttacked, so no second attack starts while this one is under way.
  _attackTimer->Stop();
  if (IMonsterAttack* attack = _monsterAttack.Get()) attack->StartAttack();
}

void Monster::OnWinAnimationCompleted() {
  WinAnimationCompleted.Raise();
}

void Monster::DropResources() {
  const Template* box = _resourceTemplate.Get();
  if (!box) return;
  Random& random = GetWorld().RequireService<Random>();
  TemplatePool& pool = GetWorld().System<TemplatePool>();
  const glm::vec3 position = Owner().Position();
  for (int i = 0; i < _resourcesCount; ++i) {
    // Growth and jump share one duration, so a box reaches its full size as it lands.
    const float duration = random.Range(0.5f, 0.75f);
    SceneObject& o = pool.Acquire(*box, position, glm::quat(1, 0, 0, 0));
    const float scale = random.Range(0.5f, 1.0f);
    TransformTweens::Scale(o, glm::vec3(scale), duration).From(glm::vec3(0.0f));
    const glm::vec2 u = random.InsideUnitCircle();
    // The circle's radius of 1 becomes 3 units: (0.6, -0.8) puts the box 1.8 along X and -2.4
    // along Z, on the rim.
    const glm::vec3 end = position + glm::vec3(u.x, 0.0f, u.y) * 3.0f;
    TransformTweens::Jump(o, end, random.Range(1.0f, 1.5f), 1, duration);
  }
}

void Monster::Describe(TypeBuilder<Monster>& type) {
  type.Field("_information", &Monster::_information)
      .Field("_monsterAttack", &Monster::_monsterAttack)
      .Field("_resourceTemplate", &Monster::_resourceTemplate)
      .Field("_renderer", &Monster::_renderer)
      .Field("_collider", &Monster::_collider)
      .Field("_repeater", &Monster::_repeater)
      .Field("_helicopterLayerMask", &Monster::_helicopterLayerMask)
      .Field("_attackDelay", &Monster::_attackDelay)
      .Field("_maxHP", &Monster::_maxHP)
      .Field("_firstAttackMultiplier", &Monster::_firstAttackMultiplier)
      .Field("ResourcesCount", &Monster::_resourcesCount)
      .Field("Level", &Monster::_level)
      .Field("_helicopter", &Monster::_helicopter)
      .Check([](const Monster& m, CheckContext& c) {
        // HP() divides by this value. The negated comparison also reports NaN.
        if (!(m._maxHP > 0)) c.Problem("_maxHP", "must be above 0");
        if (!(m._attackDelay > 0)) c.Problem("_attackDelay", "must be above 0 seconds");
        if (m._resourcesCount < 0) c.Problem("ResourcesCount", "must be at least 0");
      });
}

}  // namespace skyrend
