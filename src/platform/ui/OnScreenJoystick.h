#pragma once
// The on-screen stick. Pressing its background and dragging moves the handle; the direction is the
// pointer's offset from the background's centre over the background's half size, limited to length 1, and
// zero inside the dead zone. Letting go (pointer up, or Release()) recentres it. The keyboard (WASD and the
// arrows) and the gamepad's left stick feed the same direction; all sources add up, limited to length 1.
// Direction x points right, y up.
#include <glm/vec2.hpp>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/ui/PointerHandlers.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class RectTransform;

class OnScreenJoystick final : public Behaviour,
                               public IPointerDownHandler,
                               public IPointerUpHandler,
                               public IDragHandler,
                               public IInitializePotentialDragHandler {
 public:
  SKYREND_COMPONENT_NAME(OnScreenJoystick)

  // Length at most 1.
  glm::vec2 Direction() const;
  bool IsHeld() const { return _held; }
  // Where the holding pointer went down (screen pixels); the renderer shows the stick there.
  glm::vec2 PressPosition() const { return _pressPosition; }
  // Lets go as a pointer release would.
  void Release();

  float DeadZone() const { return _deadZone; }
  // Fraction of the full deflection, clamped to [0, 0.99].
  void SetDeadZone(float deadZone);
  float HandleRange() const { return _handleRange; }
  // How far the handle travels, in background half sizes; at least 0.
  void SetHandleRange(float range);
  RectTransform* HandleRect() const { return _handle.Get(); }
  void SetHandleRect(RectTransform* handle) { _handle = handle; }
  bool KeyboardEnabled() const { return _keyboard; }
  void SetKeyboardEnabled(bool enabled) { _keyboard = enabled; }
  bool GamepadEnabled() const { return _gamepad; }
  void SetGamepadEnabled(bool enabled) { _gamepad = enabled; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;

  static void Describe(TypeBuilder<OnScreenJoystick>& type);

 protected:
  void OnFrame(float dt) override;
  void OnDisable() override;

 private:
  glm::vec2 ApplyDeadZone(glm::vec2 input) const;
  void PlaceHandle(glm::vec2 direction);

  float _deadZone = 0.0f;
  float _handleRange = 1.0f;
  Handle<RectTransform> _handle;
  bool _keyboard = true;
  bool _gamepad = true;
  bool _held = false;
  int _pointerId = 0;
  glm::vec2 _pointerInput{0.0f};
  glm::vec2 _pressPosition{0.0f};
};

}  // namespace skyrend
