#pragma once
// Moves a monster's body in the physics step along the direction its input source gives, turning it
// smoothly towards the direction of travel and easing it up to the monster's top speed.
#include "core/IInput.h"
#include "platform/content/InterfaceRef.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Monster;

class MonsterMovement : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(MonsterMovement)
  static constexpr float AccelerationSpeed = 5.0f;
  static constexpr float RotationSpeedMultiplier = 15.0f;

  Monster* GetMonster() const { return _monster.Get(); }
  float CurrentSpeed() const { return _currentSpeed; }

  // Replaces the input source; `input` must not be null.
  void Initialize(IInput& input);
  // Reaches only the physics steps before the next frame update or after-frame reset.
  void ApplySpeedFactor(float factor) { _speedFactor = factor; }

  static void Describe(TypeBuilder<MonsterMovement>& type);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnFrame(float dt) override;
  void OnPhysicsStep(float dt) override;
  void OnAfterFrame(float dt) override;

 private:
  void OnAbilityUsed() {}
  void OnPropThrowed() {}
  void Subscribe(IInput& input);
  void Unsubscribe(IInput& input);

  Handle<Monster> _monster;
  InterfaceRef<IInput> _input;

  float _speedFactor = 1.0f;
  float _currentSpeed = 0.0f;
};

}  // namespace skyrend
