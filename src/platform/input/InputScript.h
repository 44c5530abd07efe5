#pragma once
// A recorded or hand-written run of input, fed to the InputSystem frame by frame (tests, headless runs).
//
// One event per line, "#" starts a comment:
//   <frame> key down <Key> | key up <Key>
//   <frame> pointer down|move|up <id> <x> <y>
//   <frame> stick <x> <y>
//   <frame> release all
//   <frame> pause | resume            the application loses or regains the player's attention (a window
//                                     losing focus): every live behaviour gets OnApplicationPause
// <frame> is the number of the frame the event belongs to (the first frame of a run is 1). Lines may come in
// any order; events of one frame keep their file order.
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/KeyCode.h"

namespace skyrend {

class InputSystem;

class InputScript {
 public:
  struct Entry {
    enum class Kind { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, Stick, ReleaseAll, Pause, Resume };
    long long frame = 1;
    Kind kind = Kind::KeyDown;
    KeyCode key = KeyCode::None;
    int pointerId = 0;
    glm::vec2 value{0.0f};
  };
  struct ParseResult;

  // Bad lines are reported as "source:line: what is wrong" and left out; the rest still plays.
  static ParseResult Parse(std::string_view text, std::string_view sourceName);

  void Add(const Entry& entry);
  // The entries as lines Parse reads back to the same entries (numbers in their shortest exact form).
  std::string ToText() const;
  const std::vector<Entry>& Entries() const { return _entries; }
  // Feeds the events of every frame up to and including `frame` that were not fed yet. Call it with the
  // number of the frame about to run (World time's frame count + 1) before running it. Pause and resume
  // reach the input system's world at once, in their place among the frame's events.
  void FeedUpTo(long long frame, InputSystem& input);
  bool Finished() const { return _next >= _entries.size(); }
  void Rewind() { _next = 0; }

 private:
  std::vector<Entry> _entries;  // sorted by frame, stable
  size_t _next = 0;
};

struct InputScript::ParseResult {
  InputScript script;
  std::vector<std::string> errors;
};

}  // namespace skyrend
