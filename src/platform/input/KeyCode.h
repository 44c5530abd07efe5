#pragma once
// Keyboard keys by what they mean, not by scan code: the windowed build maps SDL key symbols onto these and
// input scripts name them ("W", "UpArrow", "Escape").
#include <optional>
#include <string_view>

namespace skyrend {

enum class KeyCode {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  Space,
  Return,
  Escape,
  Tab,
  Backspace,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

// "W", "UpArrow", "Escape", ...; "None" for out-of-range values.
std::string_view KeyCodeName(KeyCode key);
// Case-insensitive inverse of KeyCodeName; no value for an unknown name (and for "None").
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace skyrend
