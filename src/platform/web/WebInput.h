#pragma once
// Turns the page's input events into the InputSystem's, as the desktop's SDL input does: keys by meaning, the
// mouse as pointer 0, each finger as a pointer of its own (1 and up), a gamepad's left stick as the stick and
// its face buttons as the ability key (Q). The browser calls back between frames, so events wait in a queue
// of fixed size until the next frame drains it. Positions become frame-buffer pixels from the bottom-left
// corner, as the UI counts them.
#include <array>
#include <optional>
#include <string_view>

#include "platform/input/KeyCode.h"

namespace skyrend {
class InputSystem;
}

namespace skyrend::web {

class WebInput {
 public:
  // Listens on the canvas (a CSS selector such as "#canvas") and on the window for keys.
  explicit WebInput(const char* canvasSelector);
  ~WebInput();
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  // `pixelRatio` is CSS pixels to frame-buffer pixels, `height` the frame buffer's height in pixels.
  void Drain(InputSystem& input, float pixelRatio, int height);
  // Keys the session acts on itself (fullscreen, overlay) since the last call, in order.
  std::optional<KeyCode> NextSessionKey();

  static std::optional<KeyCode> MapKey(std::string_view code);

  // What the callbacks queue.
  enum class Kind { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp };
  struct Event {
    Kind kind = Kind::KeyDown;
    KeyCode key = KeyCode::None;
    int pointer = 0;
    float x = 0, y = 0;  // CSS pixels from the canvas's top-left corner
  };
  void Push(const Event& e);
  void PushSessionKey(KeyCode key);
  int FingerPointer(long touchId, bool add);
  void ReleaseFinger(long touchId);

 private:
  void PollGamepad(InputSystem& input);

  static constexpr size_t Capacity = 256;
  std::array<Event, Capacity> _events{};
  size_t _count = 0;
  std::array<KeyCode, 16> _sessionKeys{};
  size_t _sessionKeyCount = 0, _sessionKeyRead = 0;
  struct Finger {
    bool used = false;
    long id = 0;
  };
  std::array<Finger, 9> _fingers{};
  float _stickX = 0, _stickY = 0;
  bool _padAbility = false;
  const char* _canvas;
};

}  // namespace skyrend::web
