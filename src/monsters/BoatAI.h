#pragma once
// The boat's brain: it sails in a circle, counter-clockwise seen from above, and stops while the helicopter
// is within reach, resuming with the heading it had.
#include <glm/vec2.hpp>

#include "core/DamageSource.h"
#include "core/IInput.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Monster;

class BoatAI : public Behaviour, public IInput {
 public:
  SKYREND_COMPONENT_NAME(BoatAI)

  Event<>& AbilityUsed() override { return _abilityUsed; }
  Event<>& PropThrowed() override { return _propThrowed; }
  glm::vec2 Direction() const override { return _direction; }
  void Lock() override {}

  float SailingTime() const { return _time; }

  static void Describe(TypeBuilder<BoatAI>& type);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame(float dt) override;

 private:
  void OnDied(Monster& monster, DamageSource source);

  // Time scale of the circle: the heading turns by 1/_radius radians per second.
  float _radius = 1.0f;

  Handle<Monster> _monster;
  float _time = 0.0f;
  glm::vec2 _direction{0.0f};
  Event<> _abilityUsed;
  Event<> _propThrowed;
};

}  // namespace skyrend
