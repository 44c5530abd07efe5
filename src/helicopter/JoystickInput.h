#pragma once
// The player's input source: the on-screen stick (which the keyboard and a gamepad feed too) and the ability
// button, also reachable with the Q key.
#include <glm/vec2.hpp>

#include "core/IInput.h"
#include "platform/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Button;
class OnScreenJoystick;

class JoystickInput final : public Behaviour, public IInput {
 public:
  SKYREND_COMPONENT_NAME(JoystickInput)

  Event<>& AbilityUsed() override { return _abilityUsed; }
  // Never raised: the player throws nothing.
  Event<>& PropThrowed() override { return _propThrowed; }
  // The stick's direction as read in the last frame; zero once locked.
  glm::vec2 Direction() const override;
  // One-way: the stick is let go and the direction stays zero.
  void Lock() override;

  static void Describe(TypeBuilder<JoystickInput>& type);

 protected:
  void OnEnable() override;
  void OnFrame(float dt) override;
  void OnDisable() override;

 private:
  void OnAbilityClicked();
  void UseAbility();

  Handle<OnScreenJoystick> _joystick;
  Handle<Button> _abilityButton;

  Event<> _abilityUsed;
  Event<> _propThrowed;
  glm::vec2 _direction{0.0f};
  bool _isLocked = false;
};

}  // namespace skyrend
