/*
 * Runs a melee swing by switching the throwing flag on the animation and the vision cone's object
 * together: both go on when the swing starts, and off when it lands or is reset.
 */
#include "monsters/MonsterAttack.h"

#include "monsters/FieldOfView.h"
#include "monsters/IHelicopterTarget.h"
#include "monsters/Monster.h"
#include "monsters/MonsterAnimation.h"
#include "platform/content/TypeBuilder.h"

namespace skyrend {

void MonsterAttack::StartAttack() {
  SetAttacking(true);
}

void MonsterAttack::Hit(float damage) {
  IHelicopterTarget* helicopter = nullptr;
  // The cone is queried before SetAttacking(false) switches its object off.
  if (_fieldOfView->TryFindVisibleTarget(helicopter)) helicopter->TakeDamage(damage);
  SetAttacking(false);
}

void MonsterAttack::Reset() {
  SetAttacking(false);
}

void MonsterAttack::OnCreate() {
  _monster = Owner().GetComponent<Monster>();
}

void MonsterAttack::SetAttacking(bool active) {
  _animation->IsThrowing = active;
  _fieldOfView->Owner().SetActive(active);
}

void MonsterAttack::Describe(TypeBuilder<MonsterAttack>& type) {
  type.Field("_fieldOfView", &MonsterAttack::_fieldOfView).Field("_animation", &MonsterAttack::_animation);
}

}  // namespace skyrend
