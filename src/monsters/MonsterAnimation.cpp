/*
 * Copies the monster's flags and ground speed into its animator. OnFrame writes the attack and
 * alive parameters, while OnPhysicsStep works out a smoothed walking speed from how far the body
 * moved since the last step. The timing getters read the attack clip and layer 1 for whoever
 * schedules the hit. The victory animation disables the component, which ends both updates and the
 * repeater subscriptions.
 */
#include "monsters/MonsterAnimation.h"

#include <glm/geometric.hpp>

#include "core/Constants.h"
#include "monsters/IMonsterAbility.h"
#include "monsters/MonsterAnimationEventsRepeater.h"
#include "monsters/MonsterInformation.h"
#include "platform/anim/Animator.h"
#include "platform/content/TypeBuilder.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TransformTweens.h"

namespace skyrend {

namespace {
// Parameter ids, so the per-frame writes look nothing up by name.
constexpr int SpeedId = AnimatorStateMachine::StringToHash(Constants::Speed);
constexpr int AttackId = AnimatorStateMachine::StringToHash(Constants::Attack);
constexpr int AttackSpeedMultiplierId = AnimatorStateMachine::StringToHash(Constants::AttackSpeedMultiplier);
constexpr int AliveId = AnimatorStateMachine::StringToHash(Constants::Alive);
constexpr int AttackLayer = 1;

bool Playable(const Animator* a) {
  return a && a->HasController();
}
}  // namespace

void MonsterAnimation::Initialize(models::MonsterInformation* information, float attackSpeedMultiplier) {
  _information = information;
  _attackSpeedMultiplier = attackSpeedMultiplier;
}

float MonsterAnimation::GetAttackDuration() {
  // A clip of 3 seconds at a multiplier of 1.5 lasts 2 seconds.
  return _attackClip.Length() / _attackSpeedMultiplier;
}

// This is time within the clip, not divided by the speed multiplier as GetAttackDuration is. A
// clip without events gives 0.
float MonsterAnimation::GetFirstAttackTime() {
  const AnimationEvent* first = _attackClip.FirstEvent();
  return first ? first->time : 0.0f;
}

float MonsterAnimation::GetCurrentTime() const {
  const Animator* a = _animator.Get();
  if (!Playable(a)) return 0.0f;
  AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(AttackLayer);
  // While the attack is still being blended in, it is the next state and not yet the current one.
  if (!info.IsName(Constants::Attack)) info = a->GetNextAnimatorStateInfo(AttackLayer);
  if (!info.IsName(Constants::Attack)) return 0.0f;
  return info.normalizedTime * info.length * info.speed * info.speedMultiplier;
}

void MonsterAnimation::StartAbility(float speed) {
  _animator->SetBool(Constants::Ability, true);
  _animator->SetFloat(Constants::AbilitySpeedMultiplier, speed);
}

void MonsterAnimation::StopAbility() {
  _animator->SetBool(Constants::Ability, false);
}

void MonsterAnimation::ActivateWinAnimation(bool isOnce) {
  _animator->SetBool(Constants::Once, isOnce);
  _animator->SetTrigger(Constants::Win);
  // With OnFrame stopped, the machine keeps the attack, alive and speed values last written to it.
  SetEnabled(false);
}

void MonsterAnimation::OnCreate() {
  _rigidbody = Owner().GetComponent<Rigidbody>();
  _ability = Owner().GetComponent<IMonsterAbility>();
  // Seeds the first physics step, which would otherwise measure the distance from the world origin
  // as movement.
  if (Rigidbody* body = _rigidbody.Get()) _previousPosition = body->Position();
}

void MonsterAnimation::OnEnable() {
  if (auto* r = _attackEventRepeater.Get()) {
    r->Attacked.Subscribe(this, &MonsterAnimation::OnAttacked);
    r->Died.Subscribe(this, &MonsterAnimation::OnDied);
  }
}

void MonsterAnimation::OnDisable() {
  if (auto* r = _attackEventRepeater.Get()) {
    r->Attacked.Unsubscribe(this, &MonsterAnimation::OnAttacked);
    r->Died.Unsubscribe(this, &MonsterAnimation::OnDied);
  }
}

void MonsterAnimation::OnFrame(float) {
  Animator* a = _animator.Get();
  if (!Playable(a)) return;
  AnimatorStateMachine& m = a->Machine();
  // Either flag plays the attack, so clearing IsAttacking each frame does not cut short a throw.
  m.SetBool(AttackId, IsAttacking || IsThrowing);
  m.SetFloat(AttackSpeedMultiplierId, _attackSpeedMultiplier);
  m.SetBool(AliveId, IsAlive);
}

void MonsterAnimation::OnPhysicsStep(float dt) {
  Rigidbody* body = _rigidbody.Get();
  const models::MonsterInformation* info = _information.Get();
  if (!body || body->IsKinematic() || !info) return;
  const glm::vec3 position = body->Position();
  const glm::vec3 moved = _previousPosition - position;
  // Height is left out, so falling or being lifted does not look like walking.
  const float m = glm::length(glm::vec2(moved.x, moved.z));
  const IMonsterAbility* ability = _ability.Get();
  const float speed = ability ? ability->TransformSpeed(info->MovementSpeed()) : info->MovementSpeed();
  // Moving 0.1 units or more in a step counts as full speed; 0.05 units at a speed of 4 gives a
  // target of 2.
  const float target = speed * MathUtil::Clamp01(m * 10.0f);
  // Closes part of the gap each step: at the default 5 and a step of 0.02 seconds that is a tenth,
  // so from 0 towards 4 it goes 0.4, then 0.76.
  _delta = MathUtil::LerpClamped(_delta, target, _accelerationMultiplier * dt);
  if (Animator* a = _animator.Get(); Playable(a)) a->Machine().SetFloat(SpeedId, _delta);
  _previousPosition = position;
}

void MonsterAnimation::OnDied() {
  // SetRelative makes the vector an offset, so the body sinks 1.5 from where it died; without it
  // the tween would head for that local position itself.
  TransformTweens::LocalMove(Owner(), glm::vec3(0.0f, -1.5f, 0.0f), 3.0f).SetRelative();
}

void MonsterAnimation::Describe(TypeBuilder<MonsterAnimation>& type) {
  type.Field("_animator", &MonsterAnimation::_animator)
      .Field("_attackClip", &MonsterAnimation::_attackClip)
      .Field("_attackEventRepeater", &MonsterAnimation::_attackEventRepeater)
      .Field("_accelerationMultiplier", &MonsterAnimation::_accelerationMultiplier);
}

}  // namespace skyrend
