#pragma once
// Drives a monster's animation state machine from the monster's state (ground speed, attack, alive,
// ability, victory) and holds the body and the three flags the monster and its attacks set.
#include <glm/vec3.hpp>
#include "platform/anim/AnimationClipRef.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Animator;
class IMonsterAbility;
class Rigidbody;
class MonsterAnimationEventsRepeater;

namespace models {
class MonsterInformation;
}

class MonsterAnimation : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(MonsterAnimation)

  // Cleared by the monster every frame, after each hit and on death; nothing in the game sets it.
  bool IsAttacking = false;
  // True while an attack is under way.
  bool IsThrowing = false;
  bool IsAlive = true;

  Rigidbody* Body() const { return _rigidbody.Get(); }
  Animator* StateMachine() const { return _animator.Get(); }

  void Initialize(models::MonsterInformation* information, float attackSpeedMultiplier);
  // The attack clip's length at the current playback speed, seconds.
  float GetAttackDuration();
  // The hit moment: the time of the attack clip's first event, seconds.
  float GetFirstAttackTime();
  // Playback time of the "Attack" state of layer 1 (current, or next while a transition runs), else 0.
  float GetCurrentTime() const;
  void StartAbility(float speed);
  void StopAbility();
  // Plays the victory animation and stops driving the machine from the monster's state.
  void ActivateWinAnimation(bool isOnce);

  static void Describe(TypeBuilder<MonsterAnimation>& type);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame(float dt) override;
  void OnPhysicsStep(float dt) override;

 private:
  void OnAttacked() {}
  void OnDied();

  Handle<Animator> _animator;
  // The attack state of the animator's controller: its length and hit event time the attack's timing.
  AnimationClipRef _attackClip;
  Handle<MonsterAnimationEventsRepeater> _attackEventRepeater;
  float _accelerationMultiplier = 5.0f;

  Handle<Rigidbody> _rigidbody;
  // The walk cycle keeps pace with the speed the monster really walks at, which its ability may change.
  Handle<IMonsterAbility> _ability;
  Handle<models::MonsterInformation> _information;
  glm::vec3 _previousPosition{0.0f};
  float _delta = 0.0f;
  float _attackSpeedMultiplier = 1.0f;
};

}  // namespace skyrend
