/*
 * Converts key codes to names and back through one table indexed by the enum's value, which is
 * what lets input scripts store keys as text.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <cctype>

namespace skyrend {

namespace {
// The order must match the KeyCode enum. A name left out shifts those after it and leaves an empty
// one at the end, without a compile error.
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> Names = {
    "None",       "A",         "B",          "C",           "D",
    "E",          "F",         "G",          "H",           "I",
    "J",          "K",         "L",          "M",           "N",
    "O",          "P",         "Q",          "R",           "S",
    "T",          "U",         "V",          "W",           "X",
    "Y",          "Z",         "Alpha0",     "Alpha1",      "Alpha2",
    "Alpha3",     "Alpha4",    "Alpha5",     "Alpha6",      "Alpha7",
    "Alpha8",     "Alpha9",    "UpArrow",    "DownArrow",   "LeftArrow",
    "RightArrow", "Space",     "Return",     "Escape",      "Tab",
    "Backspace",  "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt",    "RightAlt",  "F1",         "F2",          "F3",
    "F4",         "F5",        "F6",         "F7",          "F8",
    "F9",         "F10",       "F11",        "F12",
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // tolower is undefined for negative values, hence the casts.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}
}  // namespace

// An out-of-range code gives "None" instead of reading past the table.
std::string_view KeyCodeName(KeyCode key) {
  auto index = static_cast<size_t>(key);
  return index < Names.size() ? Names[index] : Names[0];
}

// Starts at 1 so that "None" is not accepted as a key; "leftarrow" finds LeftArrow.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  for (size_t i = 1; i < Names.size(); ++i)
    if (EqualsIgnoreCase(Names[i], name)) return static_cast<KeyCode>(i);
  return std::nullopt;
}

}  // namespace skyrend
