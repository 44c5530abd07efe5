#pragma once
// The characters every text of the game may use: Latin-1 and the symbols its menus and labels show. The
// renderer bakes exactly these into its font atlas and the text measure knows exactly these; anything else
// shows as '?', so a new symbol in content or code belongs in this list (a test reads both for them).
#include <array>

namespace skyrend::fontglyphs {

constexpr char32_t FirstLatin = 32;
constexpr char32_t LastLatin = 255;
// … • × € ► ◄ ▲ ▼ → ← ★ ✓ ✕ − ·  (the middle dot is Latin-1 already; listed symbols are beyond it)
constexpr std::array<char32_t, 14> Symbols = {0x2026, 0x2022, 0x00D7, 0x20AC, 0x25BA, 0x25C4, 0x25B2,
                                              0x25BC, 0x2192, 0x2190, 0x2605, 0x2713, 0x2715, 0x2212};

constexpr bool Has(char32_t c) {
  if (c >= FirstLatin && c <= LastLatin) return true;
  for (char32_t s : Symbols)
    if (s == c) return true;
  return false;
}

}  // namespace skyrend::fontglyphs
