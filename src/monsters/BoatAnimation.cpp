/*
 * Reacts to a monster's Died and Revived events by switching the Alive animation parameter, and on
 * death also lowers the object. The subscriptions last only while the component is enabled.
 */
#include "monsters/BoatAnimation.h"

#include "core/Constants.h"
#include "monsters/Monster.h"
#include "platform/anim/Animator.h"
#include "platform/content/TypeBuilder.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TransformTweens.h"

namespace skyrend {

void BoatAnimation::OnStart() {
  _rigidbody = Owner().GetComponent<Rigidbody>();
}

void BoatAnimation::OnEnable() {
  if (Monster* m = _monster.Get()) {
    m->Died.Subscribe(this, &BoatAnimation::OnDied);
    m->Revived.Subscribe(this, &BoatAnimation::OnRevived);
  }
}

void BoatAnimation::OnDisable() {
  if (Monster* m = _monster.Get()) {
    m->Died.Unsubscribe(this, &BoatAnimation::OnDied);
    m->Revived.Unsubscribe(this, &BoatAnimation::OnRevived);
  }
}

void BoatAnimation::OnRevived(Monster&) {
  _monsterAnimationStateMachine->SetBool(Constants::Alive, true);
}

void BoatAnimation::OnDied(Monster&, DamageSource) {
  // The body is optional; when present it is taken out of the simulation, so that gravity and
  // forces do not fight the sinking tween.
  if (Rigidbody* body = _rigidbody.Get()) {
    body->SetKinematic(true);
    body->SetUseGravity(false);
  }
  // Relative, so a boat at local height 5 ends at 4 after three seconds, wherever it died.
  TransformTweens::LocalMove(Owner(), glm::vec3(0.0f, -SinkDepth, 0.0f), SinkDuration).SetRelative();
  _monsterAnimationStateMachine->SetBool(Constants::Alive, false);
}

void BoatAnimation::Describe(TypeBuilder<BoatAnimation>& type) {
  type.Field("_monster", &BoatAnimation::_monster)
      .Field("_monsterAnimationStateMachine", &BoatAnimation::_monsterAnimationStateMachine);
}

}  // namespace skyrend
