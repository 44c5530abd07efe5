/*
 * Leaps onto another live monster found by an overlap search around the owner. CanUse and Use each
 * run that search afresh, so Use still copes when the target seen by CanUse has gone. Use opens
 * the move and hands a delayed turn and jump to a tween sequence, whose completion calls Stop.
 * Stop closes the move and searches again around the landing point, so the monster struck need not
 * be the one aimed at.
 */
#include "monsters/JumpAbility.h"

#include <glm/geometric.hpp>

#include "effects/CameraShake.h"
#include "monsters/AbilityTargets.h"
#include "monsters/Monster.h"
#include "monsters/MonsterInformation.h"
#include "platform/content/TypeBuilder.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TransformTweens.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenSequence.h"

namespace skyrend {

Collider* JumpAbility::FindTarget() const {
  const float radius = 2.0f * Information().ViewArea();
  for (Collider* c :
       GetWorld().System<PhysicsSystem>().OverlapSphere(Owner().Position(), radius, MonstersLayerMask())) {
    // The first match in the order the overlap returns them wins; distance plays no part in the
    // choice.
    if (LiveMonsterOf(c, OwnCollider())) return c;
  }
  return nullptr;
}

bool JumpAbility::CanUse() const {
  return FindTarget() != nullptr;
}

void JumpAbility::Use() {
  Collider* target = FindTarget();
  // Nothing to leap at: no sequence would ever end the move, so it does not begin.
  if (!target) return;
  BeginMove(_animationSpeedMultiplier);
  if (ParticleEffect* particles = _startParticles.Get()) particles->Play();

  SceneObject& self = Owner();
  const glm::vec3 from = self.Position();
  const glm::vec3 to = target->Owner().Position();
  const glm::vec3 along = to - from;
  // Two monsters at the same spot give no direction, and normalising a zero vector yields NaN, so
  // the current rotation is kept.
  const glm::quat endRotation =
      glm::length(along) > 1e-5f ? MathUtil::LookRotation(glm::normalize(along), self.Up()) : self.Rotation();
  // A multiplier of 2 turns the default 3.2 seconds into 1.6; the wind-up delay is not divided by
  // it.
  const float duration = _animationDuration / _animationSpeedMultiplier;

  Tween& turn = TransformTweens::Rotate(self, endRotation, duration);
  // The arc grows with the distance: a target 6 units away gives a jump power of 3.
  Tween& leap = TransformTweens::Jump(self, to, 0.5f * glm::length(along), 1, duration);
  if (!_curve.Empty()) {
    turn.SetEase(_curve);
    leap.SetEase(_curve);
  }
  TweenSequence& sequence = GetWorld().Tweens().Sequence();
  sequence.SetTarget(this).SetName("jump ability");
  sequence.SetDelay(_animationDelay);
  sequence.Append(turn).Join(leap);
  sequence.OnComplete([this] { Stop(); });
}

void JumpAbility::Stop() {
  EndMove();
  const float radius = 0.5f * Information().AttackArea();
  for (Collider* c :
       GetWorld().System<PhysicsSystem>().OverlapSphere(Owner().Position(), radius, MonstersLayerMask())) {
    if (Monster* monster = LiveMonsterOf(c, OwnCollider())) {
      StrikeDown(*this, *monster, *c);
      // One landing strikes down one monster at most, however many stand in the radius.
      break;
    }
  }
  if (ParticleEffect* particles = _endParticles.Get()) particles->Play();
  // A level without a camera (a test arena, a tool) has nothing to shake; the landing is complete without.
  CameraShake::TryAddShake(GetWorld(), _shake.Duration, _shake.Strength);
}

void JumpAbility::Describe(TypeBuilder<JumpAbility>& type) {
  type.Field("_curve", &JumpAbility::_curve)
      .Field("_startParticles", &JumpAbility::_startParticles)
      .Field("_endParticles", &JumpAbility::_endParticles)
      .Field("_shake", &JumpAbility::_shake)
      .Field("_cooldown", &JumpAbility::_cooldown)
      .Field("_animationDelay", &JumpAbility::_animationDelay)
      .Field("_animationDuration", &JumpAbility::_animationDuration)
      .Field("_animationSpeedMultiplier", &JumpAbility::_animationSpeedMultiplier);
}

}  // namespace skyrend
