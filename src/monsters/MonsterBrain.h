#pragma once
// What every monster's brain is to its monster: the input source that steers it, set by the brain's own
// decisions, and told when the monster dies so that the brain can start afresh. A brain that has its own
// OnCreate, OnEnable or OnDisable calls this one's first.
#include <glm/vec2.hpp>

#include "core/DamageSource.h"
#include "core/IInput.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

class Monster;

class MonsterBrain : public Behaviour, public IInput {
 public:
  Event<>& AbilityUsed() override { return _abilityUsed; }
  Event<>& PropThrowed() override { return _propThrowed; }
  glm::vec2 Direction() const override { return _direction; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  // The monster died: what the brain was doing no longer holds.
  virtual void OnMonsterDied() = 0;

  // The brain's monster, on the same object; throws when it has none.
  Monster& TheMonster() const { return _monster.Ref(); }

  // What the brain steers with, read by the monster's movement every frame.
  glm::vec2 _direction{0.0f};
  Event<> _propThrowed;

 private:
  void OnDied(Monster& monster, DamageSource source);

  Handle<Monster> _monster;
  Event<> _abilityUsed;
};

}  // namespace skyrend
