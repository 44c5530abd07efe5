/*
 * Each frame the stick's direction is copied into _direction, which is what callers read until the
 * next frame. A button click and the Q key both lead to UseAbility, so listeners see one event
 * whichever was used. Locking wins over the stick: while it holds, OnFrame returns before it reads
 * the stick or the key.
 */
#include "helicopter/JoystickInput.h"

#include "platform/content/TypeBuilder.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/RectTransform.h"

namespace skyrend {

glm::vec2 JoystickInput::Direction() const {
  return _isLocked ? glm::vec2(0.0f) : _direction;
}

void JoystickInput::Lock() {
  _isLocked = true;
  _direction = glm::vec2(0.0f);
  // Recentres the handle as a pointer release would.
  if (OnScreenJoystick* stick = _joystick.Get()) stick->Release();
}

void JoystickInput::OnEnable() {
  if (Button* button = _abilityButton.Get())
    button->Clicked.Subscribe(this, &JoystickInput::OnAbilityClicked);
}

void JoystickInput::OnFrame(float) {
  if (_isLocked) {
    _direction = glm::vec2(0.0f);
    return;
  }
  OnScreenJoystick* stick = _joystick.Get();
  _direction = stick ? stick->Direction() : glm::vec2(0.0f);

  InputSystem* keys = GetWorld().FindSystem<InputSystem>();
  Button* button = _abilityButton.Get();
  // The key works only while the button could be pressed, so hiding, disabling or not assigning
  // the button turns Q off too.
  if (keys && keys->GetKeyDown(KeyCode::Q) && button && button->Owner().ActiveInHierarchy() &&
      button->IsInteractable())
    UseAbility();
}

void JoystickInput::OnDisable() {
  if (Button* button = _abilityButton.Get())
    button->Clicked.Unsubscribe(this, &JoystickInput::OnAbilityClicked);
}

void JoystickInput::OnAbilityClicked() {
  UseAbility();
}

void JoystickInput::UseAbility() {
  _abilityUsed.Raise();
  // This also blocks Q through the test in OnFrame; nothing in this class makes the button
  // interactable again.
  if (Button* button = _abilityButton.Get()) button->SetInteractable(false);
}

void JoystickInput::Describe(TypeBuilder<JoystickInput>& type) {
  type.Field("_joystick", &JoystickInput::_joystick).Field("_abilityButton", &JoystickInput::_abilityButton);
}

}  // namespace skyrend
