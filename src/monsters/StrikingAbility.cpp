/*
 * Brackets a move with one flag, which makes received damage zero while set, and starts and stops
 * the ability animation alongside it.
 */
#include "monsters/StrikingAbility.h"

#include "monsters/MonsterAnimation.h"
#include "monsters/MonsterInformation.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace skyrend {

void StrikingAbility::OnCreate() {
  _animation = Owner().GetComponent<MonsterAnimation>();
  _collider = Owner().GetComponent<Collider>();
}

void StrikingAbility::Initialize(models::MonsterInformation* information, LayerBits monstersLayerMask) {
  _information = information;
  _monstersLayerMask = monstersLayerMask;
}

void StrikingAbility::BeginMove(float animationSpeed) {
  _isUse = true;
  // The flag does not depend on the animation: without a MonsterAnimation the move still begins
  // and still blocks damage.
  if (MonsterAnimation* animation = _animation.Get()) animation->StartAbility(animationSpeed);
}

void StrikingAbility::EndMove() {
  _isUse = false;
  if (MonsterAnimation* animation = _animation.Get()) animation->StopAbility();
}

}  // namespace skyrend
