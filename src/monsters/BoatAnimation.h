#pragma once
// The boat's death and revival: it sinks when it dies and switches the animation's "Alive" parameter.
#include "core/DamageSource.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Animator;
class Monster;
class Rigidbody;

class BoatAnimation : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(BoatAnimation)
  static constexpr float SinkDepth = 1.0f;
  static constexpr float SinkDuration = 3.0f;

  static void Describe(TypeBuilder<BoatAnimation>& type);

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnRevived(Monster& monster);
  void OnDied(Monster& monster, DamageSource source);

  Handle<Monster> _monster;
  Handle<Animator> _monsterAnimationStateMachine;

  Handle<Rigidbody> _rigidbody;
};

}  // namespace skyrend
