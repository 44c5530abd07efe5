#pragma once
// Lets a monster fall as a ragdoll when it dies and stand up again when it is revived. The animator is held
// still while the bones are physics-driven and runs again before the blend back, which needs it posing.
#include "core/DamageSource.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Animator;
class Monster;
class Ragdoll;

class RagdollOnDeath : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(RagdollOnDeath)

  static void Describe(TypeBuilder<RagdollOnDeath>& type);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnDied(Monster& monster, DamageSource source);
  void OnRevived(Monster& monster);

  Handle<Monster> _monster;
  Handle<Ragdoll> _ragdoll;
  Handle<Animator> _animator;
};

}  // namespace skyrend
