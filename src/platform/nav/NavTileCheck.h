#pragma once
// Detour trusts the counts inside tile data and indexes with them unchecked, so data read from disk is
// checked here before Detour sees it: a damaged or hand-made file must give a message, never an out-of-bounds
// read.
#include <cstdint>
#include <span>
#include <string>

namespace skyrend {

class NavTileCheck {
 public:
  // Empty when the tile is a single ground-only tile whose every index stays in bounds, else what is wrong.
  static std::string Validate(std::span<const std::uint8_t> tile);
};

}  // namespace skyrend
