#pragma once
// The task banner's icons, drawn in code like the other builtin pictures: a coloured badge per kind of
// task with a white sign on it, so the kind reads at a glance on a phone. Each is a square RGBA picture,
// bottom row first (as textures count), with soft edges so it stays clean when scaled.
//
//   builtin/icon-kill     red, a crosshair          builtin/icon-upgrade  blue, an arrow up
//   builtin/icon-pickup   amber, a crate            builtin/icon-radar    teal, a radar sweep
//   builtin/icon-sell     green, a coin             builtin/icon-level    purple, a star
#include <array>
#include <string_view>
#include <vector>

namespace skyrend::gl {

inline constexpr std::array<std::string_view, 6> IconNames{"builtin/icon-kill",  "builtin/icon-pickup",
                                                           "builtin/icon-sell",  "builtin/icon-upgrade",
                                                           "builtin/icon-radar", "builtin/icon-level"};

// Fills `rgba` with the named icon at `size` pixels a side; false (and `rgba` untouched) for another name.
bool DrawIcon(std::string_view name, int size, std::vector<unsigned char>& rgba);

}  // namespace skyrend::gl
