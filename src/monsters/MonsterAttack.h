#pragma once
// A melee swing: the hit reaches the helicopter if it is inside the monster's vision cone at that moment.
#include "core/IMonsterAttack.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class FieldOfView;
class Monster;
class MonsterAnimation;

class MonsterAttack : public Behaviour, public IMonsterAttack {
 public:
  SKYREND_COMPONENT_NAME(MonsterAttack)

  void StartAttack() override;
  void Hit(float damage) override;
  void Reset() override;

  static void Describe(TypeBuilder<MonsterAttack>& type);

 protected:
  void OnCreate() override;

 private:
  void SetAttacking(bool active);

  Handle<FieldOfView> _fieldOfView;
  Handle<MonsterAnimation> _animation;
  Handle<Monster> _monster;
};

}  // namespace skyrend
