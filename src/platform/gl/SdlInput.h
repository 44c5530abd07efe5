#pragma once
// Turns SDL's input events into the InputSystem's: keys by meaning, the mouse as pointer 0, each finger as
// a pointer of its own (1 and up), a game controller's left stick as the stick and its face buttons as the
// ability key (Q). Positions become frame-buffer pixels from the bottom-left corner, as the UI counts them.
#include <array>
#include <cstdint>
#include <optional>

#include "platform/input/KeyCode.h"

union SDL_Event;
struct _SDL_GameController;

namespace skyrend {
class InputSystem;
}

namespace skyrend::gl {

class SdlInput {
 public:
  SdlInput() = default;
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Feeds one event; true when it was input. `pixelScale` is window units to pixels, `height` the frame
  // buffer's height in pixels.
  bool Feed(const SDL_Event& event, InputSystem& input, float pixelScale, int width, int height);
  static std::optional<KeyCode> MapKey(std::int32_t sdlKey);

 private:
  int FingerPointer(std::int64_t finger, bool add);
  void ReleaseFinger(std::int64_t finger);

  struct Finger {
    bool used = false;
    std::int64_t id = 0;
  };
  std::array<Finger, 9> _fingers{};
  _SDL_GameController* _controller = nullptr;
  float _stickX = 0, _stickY = 0;
};

}  // namespace skyrend::gl
