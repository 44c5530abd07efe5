/*
 * Translates SDL events into the key, pointer and stick calls of InputSystem. Feed returns true
 * for the kinds of event it knows, even when it ignores that particular one, and false for the
 * rest. Pointer 0 is the mouse; a finger is numbered from 1 by the slot it holds from touch to
 * lift. One controller is open at a time, and the last value of each left stick axis is kept
 * between events because SDL reports the axes singly.
 */
#include "platform/gl/SdlInput.h"

#include <SDL2/SDL.h>

#include <glm/vec2.hpp>

#include "platform/input/InputSystem.h"

namespace skyrend::gl {

namespace {
// Stick travel below this is the stick resting, not a push.
constexpr float StickRest = 0.12f;

// Sint16 reaches one step further down than up: -32768 / 32767 falls just below -1, hence the
// clamp.
float Axis(Sint16 v) {
  const float f = static_cast<float>(v) / 32767.0f;
  return f < -1.0f ? -1.0f : f;
}
}  // namespace

SdlInput::~SdlInput() {
  if (_controller) SDL_GameControllerClose(_controller);
}

// Letters, digits and function keys are mapped by their offset, SDLK_c being KeyCode::A + 2, so
// those runs of KeyCode must stay consecutive and in order. Keys without a counterpart give
// nullopt, and Feed drops them.
std::optional<KeyCode> SdlInput::MapKey(std::int32_t key) {
  if (key >= SDLK_a && key <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    default:
      return std::nullopt;
  }
}

// Gives the pointer number of a finger, its slot index plus one, or -1 when it has none. With
// `add`, a new finger takes the first free slot; the search for an existing one comes first, so
// that a finger never holds two. When all slots are taken the finger gets -1, and its later moves
// and lift are ignored too.
int SdlInput::FingerPointer(std::int64_t finger, bool add) {
  for (size_t i = 0; i < _fingers.size(); ++i)
    if (_fingers[i].used && _fingers[i].id == finger) return static_cast<int>(i) + 1;
  if (!add) return -1;
  for (size_t i = 0; i < _fingers.size(); ++i)
    if (!_fingers[i].used) {
      _fingers[i] = {true, finger};
      return static_cast<int>(i) + 1;
    }
  return -1;
}

void SdlInput::ReleaseFinger(std::int64_t finger) {
  for (Finger& f : _fingers)
    if (f.used && f.id == finger) f.used = false;
}

bool SdlInput::Feed(const SDL_Event& e, InputSystem& input, float pixelScale, int width, int height) {
  // SDL counts y down from the top in window units, and the input system gets pixels counted up
  // from the bottom: with a scale of 2 and a height of 1000, y = 100 becomes 800.
  auto mouse = [&](int x, int y) {
    return glm::vec2(static_cast<float>(x) * pixelScale,
                     static_cast<float>(height) - static_cast<float>(y) * pixelScale);
  };
  // Finger positions come as fractions of the window, so they need its size but not pixelScale: y
  // = 0.25 at a height of 1000 becomes 750.
  auto touch = [&](float x, float y) {
    return glm::vec2(x * static_cast<float>(width), static_cast<float>(height) * (1.0f - y));
  };
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key sends repeated downs; dropping them leaves one KeyDown per press.
      if (e.key.repeat) return true;
      if (auto key = MapKey(e.key.keysym.sym)) {
        if (e.type == SDL_KEYDOWN)
          input.KeyDown(*key);
        else
          input.KeyUp(*key);
      }
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches also arrive as mouse events; they are handled as fingers.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      if (e.type == SDL_MOUSEBUTTONDOWN)
        input.PointerDown(0, mouse(e.button.x, e.button.y));
      else
        input.PointerUp(0, mouse(e.button.x, e.button.y));
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) input.PointerMove(0, mouse(e.motion.x, e.motion.y));
      return true;
    case SDL_FINGERDOWN: {
      const int id = FingerPointer(e.tfinger.fingerId, true);
      if (id > 0) input.PointerDown(id, touch(e.tfinger.x, e.tfinger.y));
      return true;
    }
    case SDL_FINGERMOTION: {
      const int id = FingerPointer(e.tfinger.fingerId, false);
      if (id > 0) input.PointerMove(id, touch(e.tfinger.x, e.tfinger.y));
      return true;
    }
    case SDL_FINGERUP: {
      const int id = FingerPointer(e.tfinger.fingerId, false);
      if (id > 0) input.PointerUp(id, touch(e.tfinger.x, e.tfinger.y));
      // Freed only after PointerUp has used the number, since the next finger down may take over
      // the same slot.
      ReleaseFinger(e.tfinger.fingerId);
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index to open, but on removal it is an instance id, which is why
      // the removal case compares it with the joystick's id. Further controllers are ignored while
      // one is open.
      if (!_controller) _controller = SDL_GameControllerOpen(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (_controller &&
          SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(_controller)) == e.cdevice.which) {
        SDL_GameControllerClose(_controller);
        _controller = nullptr;
        // An unplugged controller sends no more axis events, so a stick held at that moment would
        // otherwise stay pushed.
        _stickX = _stickY = 0;
        input.SetGamepadLeftStick({0, 0});
      }
      return true;
    case SDL_CONTROLLERAXISMOTION: {
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        _stickX = Axis(e.caxis.value);
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        _stickY = -Axis(e.caxis.value);  // SDL counts down
      else
        return true;
      glm::vec2 stick(_stickX, _stickY);
      // Tested on the length of both axes together, so a slight lean on one survives while the
      // other is pushed: (0.1, 0.05) is rest, as 0.0125 is below 0.0144, but (0.5, 0.05) passes
      // unchanged.
      if (stick.x * stick.x + stick.y * stick.y < StickRest * StickRest) stick = {0, 0};
      input.SetGamepadLeftStick(stick);
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_X || e.cbutton.button == SDL_CONTROLLER_BUTTON_Y ||
          e.cbutton.button == SDL_CONTROLLER_BUTTON_A) {
        if (e.type == SDL_CONTROLLERBUTTONDOWN)
          input.KeyDown(KeyCode::Q);
        else
          input.KeyUp(KeyCode::Q);
      }
      // Start asks for the pause menu, as Escape does.
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START) {
        if (e.type == SDL_CONTROLLERBUTTONDOWN)
          input.KeyDown(KeyCode::Escape);
        else
          input.KeyUp(KeyCode::Escape);
      }
      return true;
    default:
      return false;
  }
}

}  // namespace skyrend::gl
