/*
 * Browser callbacks turn key, mouse and touch events into small Event records in a fixed queue;
 * once a frame Drain replays them in arrival order into the InputSystem and then polls the
 * gamepad. A finger holds a numbered slot from touch start to touch end, so it keeps one pointer
 * number throughout. Session keys go into a second small queue as well as the main one. The
 * callbacks hold a raw pointer to the WebInput, so the destructor has to unregister them.
 */
#include "platform/web/WebInput.h"

#include <emscripten/html5.h>

#include <cmath>
#include <cstring>
#include <glm/vec2.hpp>

#include "platform/input/InputSystem.h"

namespace skyrend::web {

namespace {
// Stick travel below this is the stick resting, not a push.
constexpr float StickRest = 0.12f;

// `user` is the `this` pointer that the constructor registered.
WebInput& Self(void* user) {
  return *static_cast<WebInput*>(user);
}

bool IsSessionKey(KeyCode k) {
  return k == KeyCode::F11 || k == KeyCode::F3;
}

// Serves both key-down and key-up. Returning EM_TRUE takes the event and suppresses the browser's
// default action.
EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
  const std::optional<KeyCode> key = WebInput::MapKey(e->code);
  if (!key) return EM_FALSE;  // the browser's own keys (reload, developer tools) stay the browser's
  // A held key repeats in the browser. The repeat is not queued, yet it is still taken, so a held
  // arrow or space does not scroll the page.
  if (e->repeat) return EM_TRUE;
  const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
  if (down && IsSessionKey(*key)) Self(user).PushSessionKey(*key);
  Self(user).Push({down ? WebInput::Kind::KeyDown : WebInput::Kind::KeyUp, *key, 0, 0, 0});
  return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
  // Buttons other than the main one are left to the browser. Moves skip the test, since their
  // button field does not report a press.
  if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && e->button != 0) return EM_FALSE;
  WebInput::Kind kind = WebInput::Kind::PointerMove;
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) kind = WebInput::Kind::PointerDown;
  if (type == EMSCRIPTEN_EVENT_MOUSEUP) kind = WebInput::Kind::PointerUp;
  Self(user).Push({kind, KeyCode::None, 0, static_cast<float>(e->targetX), static_cast<float>(e->targetY)});
  return EM_TRUE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
  WebInput& self = Self(user);
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The list also holds fingers that did not change in this event; without the test they would
    // queue false presses, moves or releases.
    if (!t.isChanged) continue;
    const float x = static_cast<float>(t.targetX), y = static_cast<float>(t.targetY);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART: {
        // With all nine slots taken this is -1, and the extra finger stays unseen for its whole
        // touch, as the later lookups do not add it.
        const int id = self.FingerPointer(t.identifier, true);
        if (id > 0) self.Push({WebInput::Kind::PointerDown, KeyCode::None, id, x, y});
        break;
      }
      case EMSCRIPTEN_EVENT_TOUCHMOVE: {
        const int id = self.FingerPointer(t.identifier, false);
        if (id > 0) self.Push({WebInput::Kind::PointerMove, KeyCode::None, id, x, y});
        break;
      }
      default: {  // end or cancel
        const int id = self.FingerPointer(t.identifier, false);
        if (id > 0) self.Push({WebInput::Kind::PointerUp, KeyCode::None, id, x, y});
        // Freed after the lookup above; the other way round the finger would have no number and
        // its release would be lost.
        self.ReleaseFinger(t.identifier);
        break;
      }
    }
  }
  // Taken: no scrolling, no zoom, and no mouse events made up from the touch.
  return EM_TRUE;
}

}  // namespace

// The selector pointer is kept, not copied, and the destructor uses it again, so the string must
// outlive this object.
WebInput::WebInput(const char* canvasSelector) : _canvas(canvasSelector) {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnKey);
  emscripten_set_mousedown_callback(_canvas, this, EM_TRUE, &OnMouse);
  // Up and move on the window, so a drag that leaves the canvas still ends.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnMouse);
  emscripten_set_mousemove_callback(_canvas, this, EM_TRUE, &OnMouse);
  emscripten_set_touchstart_callback(_canvas, this, EM_TRUE, &OnTouch);
  emscripten_set_touchmove_callback(_canvas, this, EM_TRUE, &OnTouch);
  emscripten_set_touchend_callback(_canvas, this, EM_TRUE, &OnTouch);
  emscripten_set_touchcancel_callback(_canvas, this, EM_TRUE, &OnTouch);
}

WebInput::~WebInput() {
  // A null callback removes the handler. Each target must match the one used in the constructor,
  // which is why mouse-up names the window here too.
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousedown_callback(_canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousemove_callback(_canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchstart_callback(_canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchmove_callback(_canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchend_callback(_canvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchcancel_callback(_canvas, nullptr, EM_TRUE, nullptr);
}

std::optional<KeyCode> WebInput::MapKey(std::string_view code) {
  // "KeyW" gives A + 22. This needs the letters to be consecutive in KeyCode, as the digits and
  // function keys below must be.
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code[3] - 'A'));
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (code[5] - '0'));
  if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
    int n = 0;
    // "F11" gives n = 11 and so F1 + 10. Failing early loses nothing, as no code in the table
    // below starts with F.
    for (char c : code.substr(1)) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + (c - '0');
    }
    // F5 and F12 stay the browser's: reload and its developer tools.
    if (n >= 1 && n <= 12 && n != 5 && n != 12)
      return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (n - 1));
    return std::nullopt;
  }
  struct Named {
    std::string_view code;
    KeyCode key;
  };
  static constexpr Named Names[] = {
      {"ArrowUp", KeyCode::UpArrow},
      {"ArrowDown", KeyCode::DownArrow},
      {"ArrowLeft", KeyCode::LeftArrow},
      {"ArrowRight", KeyCode::RightArrow},
      {"Space", KeyCode::Space},
      {"Enter", KeyCode::Return},
      {"NumpadEnter", KeyCode::Return},
      {"Escape", KeyCode::Escape},
      {"Tab", KeyCode::Tab},
      {"Backspace", KeyCode::Backspace},
      {"ShiftLeft", KeyCode::LeftShift},
      {"ShiftRight", KeyCode::RightShift},
      {"ControlLeft", KeyCode::LeftControl},
      {"ControlRight", KeyCode::RightControl},
      {"AltLeft", KeyCode::LeftAlt},
      {"AltRight", KeyCode::RightAlt},
  };
  for (const Named& n : Names)
    if (n.code == code) return n.key;
  return std::nullopt;
}

void WebInput::Push(const Event& e) {
  // A full queue drops moves first: a press or release lost would leave a key or finger stuck.
  if (_count == Capacity) {
    if (e.kind == Kind::PointerMove) return;
    // Removes the oldest move and shifts the later events down, keeping their order: with 256
    // queued and the move at index 10, 245 events shift. If no move is queued, the new event is
    // dropped.
    for (size_t i = 0; i < _count; ++i)
      if (_events[i].kind == Kind::PointerMove) {
        std::memmove(&_events[i], &_events[i + 1], (_count - i - 1) * sizeof(Event));
        --_count;
        break;
      }
    if (_count == Capacity) return;
  }
  _events[_count++] = e;
}

void WebInput::PushSessionKey(KeyCode key) {
  if (_sessionKeyCount < _sessionKeys.size()) _sessionKeys[_sessionKeyCount++] = key;
}

std::optional<KeyCode> WebInput::NextSessionKey() {
  if (_sessionKeyRead < _sessionKeyCount) return _sessionKeys[_sessionKeyRead++];
  // The counters go back to zero only once everything was read, which frees the slots for
  // PushSessionKey; read until nothing comes back.
  _sessionKeyRead = _sessionKeyCount = 0;
  return std::nullopt;
}

// The pointer number is the slot index plus one, which leaves 0 to the mouse. Known fingers are
// looked up first, so one finger does not take two slots.
int WebInput::FingerPointer(long touchId, bool add) {
  for (size_t i = 0; i < _fingers.size(); ++i)
    if (_fingers[i].used && _fingers[i].id == touchId) return static_cast<int>(i) + 1;
  if (!add) return -1;
  for (size_t i = 0; i < _fingers.size(); ++i)
    if (!_fingers[i].used) {
      _fingers[i] = {true, touchId};
      return static_cast<int>(i) + 1;
    }
  return -1;
}

void WebInput::ReleaseFinger(long touchId) {
  for (Finger& f : _fingers)
    if (f.used && f.id == touchId) f.used = false;
}

void WebInput::Drain(InputSystem& input, float pixelRatio, int height) {
  for (size_t i = 0; i < _count; ++i) {
    const Event& e = _events[i];
    // Scaled first, then flipped: with ratio 2 and height 1080, a press at y = 100 lands at 1080 -
    // 200 = 880.
    const glm::vec2 at(e.x * pixelRatio, static_cast<float>(height) - e.y * pixelRatio);
    switch (e.kind) {
      case Kind::KeyDown:
        input.KeyDown(e.key);
        break;
      case Kind::KeyUp:
        input.KeyUp(e.key);
        break;
      case Kind::PointerDown:
        input.PointerDown(e.pointer, at);
        break;
      case Kind::PointerMove:
        input.PointerMove(e.pointer, at);
        break;
      case Kind::PointerUp:
        input.PointerUp(e.pointer, at);
        break;
    }
  }
  _count = 0;
  PollGamepad(input);
}

void WebInput::PollGamepad(InputSystem& input) {
  // The status calls below read from the latest sample, so it has to be taken first.
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
  float x = 0, y = 0;
  bool ability = false;
  for (int i = 0, n = emscripten_get_num_gamepads(); i < n; ++i) {
    EmscriptenGamepadEvent pad;
    if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected) continue;
    if (pad.numAxes >= 2) {
      x = static_cast<float>(pad.axis[0]);
      y = -static_cast<float>(pad.axis[1]);  // the page counts down as positive
    }
    // The standard mapping's four face buttons.
    for (int b = 0; b < 4 && b < pad.numButtons; ++b) ability = ability || pad.digitalButton[b];
    // The first connected pad decides; later ones are ignored.
    break;
  }
  // A stick at (0.1, 0.05) has length 0.11 and counts as centred.
  if (std::hypot(x, y) < StickRest) x = y = 0;
  // Only changes are passed on. With no pad connected the values stay zero, so unplugging one in
  // mid-push centres the stick and, below, releases Q.
  if (x != _stickX || y != _stickY) {
    _stickX = x;
    _stickY = y;
    input.SetGamepadLeftStick({x, y});
  }
  if (ability != _padAbility) {
    _padAbility = ability;
    if (ability)
      input.KeyDown(KeyCode::Q);
    else
      input.KeyUp(KeyCode::Q);
  }
}

}  // namespace skyrend::web
