#pragma once
// The one way keyboard, mouse, touch and gamepad input enters the game. The windowed build feeds it from SDL
// events; tests and the headless runner feed it from scripts. Whatever is fed between two frames becomes that
// next frame's input: the Input stage applies it, so "pressed this frame" holds for the whole frame, and a
// press and release fed between the same two frames still counts as a press.
//
// Reached as the World service InputSystem. The mouse is pointer 0; touches use their own ids.
#include <array>
#include <glm/vec2.hpp>
#include <span>
#include <vector>

#include "platform/input/InputScript.h"
#include "platform/input/KeyCode.h"

namespace skyrend {

class World;

class InputSystem {
 public:
  static constexpr int MaxPointers = 10;

  struct PointerSample {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Move;
    int pointerId = 0;
    glm::vec2 position{0.0f};
  };

  explicit InputSystem(World& world);
  ~InputSystem();
  World& GetWorld() const { return _world; }
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // --- feeding (host, scripts, tests) ---
  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);
  // Screen pixels, origin bottom-left. Events of more than MaxPointers distinct ids at once are dropped.
  void PointerDown(int pointerId, glm::vec2 position);
  void PointerMove(int pointerId, glm::vec2 position);
  void PointerUp(int pointerId, glm::vec2 position);
  // Clamped into the unit disk; a non-finite value counts as centred.
  void SetGamepadLeftStick(glm::vec2 value);
  // Lifts every key and pointer (the window lost focus).
  void ReleaseAll();
  // The application loses or regains the player's attention: every live behaviour gets OnApplicationPause at
  // once (not at the next frame), and a recording notes it among the frame's input.
  void ApplicationPause(bool paused);

  // While set, everything fed from here on is also added to `script`, stamped with the number of the frame it
  // becomes input of, so that feeding the script back replays the run. Null stops recording.
  void RecordInto(InputScript* script) { _recording = script; }

  // --- queries, valid for the current frame ---
  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;  // went down this frame
  bool GetKeyUp(KeyCode key) const;    // went up this frame
  glm::vec2 GamepadLeftStick() const { return _stick; }

  bool IsPointerDown(int pointerId) const;
  bool GetPointerDown(int pointerId) const;  // pressed this frame
  bool GetPointerUp(int pointerId) const;    // released this frame
  // Last known position; (0, 0) for a pointer never seen.
  glm::vec2 PointerPosition(int pointerId) const;
  int PressedPointerCount() const;
  // This frame's pointer events in the order they were fed (the UI event system replays them).
  std::span<const PointerSample> PointerEventsThisFrame() const { return _frameEvents; }

  // Applies what was fed since the last frame. The Input stage calls it; later callers in the same frame
  // (the UI) may call it again to be independent of hook order: it runs once per frame number.
  void Update(long long frameNumber);

 private:
  struct Pending {
    enum class Kind { KeyDown, KeyUp, Pointer, Stick, ReleaseAll };
    Kind kind;
    KeyCode key;
    PointerSample pointer;
  };
  struct Pointer {
    int id = 0;
    bool used = false;
    bool down = false;
    bool downThisFrame = false;
    bool upThisFrame = false;
    glm::vec2 position{0.0f};
  };
  static constexpr size_t KeyCount = static_cast<size_t>(KeyCode::Count);

  void Queue(Pending p);
  void Record(InputScript::Entry::Kind kind, KeyCode key, int pointerId, glm::vec2 value);
  void Apply(const Pending& p);
  Pointer* FindPointer(int id);
  const Pointer* FindPointer(int id) const;
  Pointer* FindOrAddPointer(int id);

  World& _world;
  InputScript* _recording = nullptr;
  int _hook = 0;
  long long _appliedFrame = -1;
  std::vector<Pending> _pending;
  std::vector<PointerSample> _frameEvents;
  std::array<bool, KeyCount> _held{};
  std::array<bool, KeyCount> _downThisFrame{};
  std::array<bool, KeyCount> _upThisFrame{};
  std::array<Pointer, MaxPointers> _pointers{};
  glm::vec2 _stick{0.0f};
};

}  // namespace skyrend
