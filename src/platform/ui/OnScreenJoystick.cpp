/*
 * Turns pointer, keyboard and gamepad input into one direction and moves the handle to show it. A
 * press captures one pointer, and until release only that pointer's drags change the stored
 * pointer input. The direction is worked out afresh at each request from that input and the
 * present state of keys and pad, so nothing but the pointer's share is kept between frames.
 */
#include "platform/ui/OnScreenJoystick.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/content/AccessorField.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"

namespace skyrend {

namespace {
// Shorter vectors pass unchanged, which also keeps a zero vector from being divided by its length.
glm::vec2 LimitToUnit(glm::vec2 v) {
  const float length = glm::length(v);
  return length > 1.0f ? v / length : v;
}
}  // namespace

void OnScreenJoystick::SetDeadZone(float deadZone) {
  if (std::isfinite(deadZone)) _deadZone = std::clamp(deadZone, 0.0f, 0.99f);
}

void OnScreenJoystick::SetHandleRange(float range) {
  if (std::isfinite(range)) _handleRange = std::max(0.0f, range);
}

// Input beyond the zone is not rescaled: with a dead zone of 0.2, a length of 0.2 gives zero and
// 0.21 gives 0.21.
glm::vec2 OnScreenJoystick::ApplyDeadZone(glm::vec2 input) const {
  if (!std::isfinite(input.x) || !std::isfinite(input.y)) return glm::vec2(0.0f);
  return glm::length(input) > _deadZone ? LimitToUnit(input) : glm::vec2(0.0f);
}

// The pointer's share went through the dead zone in OnDrag, the pad's does here, and keys skip it.
// Opposite keys cancel; W with D sums to (1, 1) and is limited to about (0.71, 0.71).
glm::vec2 OnScreenJoystick::Direction() const {
  glm::vec2 sum = _held ? _pointerInput : glm::vec2(0.0f);
  if (const auto* input = GetWorld().FindSystem<InputSystem>()) {
    if (_gamepad) sum += ApplyDeadZone(input->GamepadLeftStick());
    if (_keyboard) {
      auto held = [&](KeyCode a, KeyCode b) { return input->GetKey(a) || input->GetKey(b) ? 1.0f : 0.0f; };
      glm::vec2 keys(held(KeyCode::D, KeyCode::RightArrow) - held(KeyCode::A, KeyCode::LeftArrow),
                     held(KeyCode::W, KeyCode::UpArrow) - held(KeyCode::S, KeyCode::DownArrow));
      sum += keys;
    }
  }
  return LimitToUnit(sum);
}

void OnScreenJoystick::OnInitializePotentialDrag(PointerEventData& data) {
  // The stick answers from the first pixel, not after the drag threshold.
  data.useDragThreshold = false;
}

void OnScreenJoystick::OnPointerDown(PointerEventData& data) {
  if (_held) return;  // a second finger does not take the stick over
  _held = true;
  _pointerId = data.pointerId;
  _pressPosition = data.position;
  // The press counts as the first drag, so touching the stick off its centre deflects it at once.
  OnDrag(data);
}

void OnScreenJoystick::OnDrag(PointerEventData& data) {
  if (!_held || data.pointerId != _pointerId) return;
  RectTransform* background = RectTransform::Of(Owner());
  if (!background) return;
  // Corners 0 and 2 are opposite, so their midpoint is the centre; 0 to 3 is the width and 0 to 1
  // the height. For a background 200 pixels wide centred at x = 300, a pointer at x = 350 gives
  // 0.5.
  const auto c = background->ScreenCorners();
  const glm::vec2 centre = (c[0] + c[2]) * 0.5f;
  const glm::vec2 halfSize(glm::distance(c[0], c[3]) * 0.5f, glm::distance(c[0], c[1]) * 0.5f);
  if (halfSize.x <= 0.0f || halfSize.y <= 0.0f) return;
  _pointerInput = ApplyDeadZone((data.position - centre) / halfSize);
  PlaceHandle(_pointerInput);
}

void OnScreenJoystick::OnPointerUp(PointerEventData& data) {
  if (_held && data.pointerId == _pointerId) Release();
}

void OnScreenJoystick::Release() {
  _held = false;
  _pointerInput = glm::vec2(0.0f);
  PlaceHandle(glm::vec2(0.0f));
}

void OnScreenJoystick::OnFrame(float) {
  // While held, OnDrag places the handle; otherwise it follows keys and pad, and rests at the
  // centre without input.
  if (!_held) PlaceHandle(Direction());
}

void OnScreenJoystick::OnDisable() {
  Release();
}

void OnScreenJoystick::PlaceHandle(glm::vec2 direction) {
  RectTransform* handle = _handle.Get();
  RectTransform* background = RectTransform::Of(Owner());
  if (!handle || !background) return;
  // Measured in the background's own units, not screen pixels: a width of 200, range 1 and
  // direction x of 0.5 put the handle 50 to the right.
  handle->SetAnchoredPosition(direction * background->Size() * 0.5f * _handleRange);
}

void OnScreenJoystick::Describe(TypeBuilder<OnScreenJoystick>& type) {
  // The fields are bound to the members directly, past the clamping setters, so the check below
  // states the ranges again.
  type.Field("deadZone", &OnScreenJoystick::_deadZone)
      .Field("handleRange", &OnScreenJoystick::_handleRange)
      .Field("handleRect", &OnScreenJoystick::_handle)
      .Field("keyboardEnabled", &OnScreenJoystick::_keyboard)
      .Field("gamepadEnabled", &OnScreenJoystick::_gamepad)
      .Check([](const OnScreenJoystick& j, CheckContext& c) {
        if (!(j._deadZone >= 0 && j._deadZone <= 0.99f)) c.Problem("deadZone", "must be from 0 to 0.99");
        if (j._handleRange < 0) c.Problem("handleRange", "must be at least 0");
      });
}

}  // namespace skyrend
