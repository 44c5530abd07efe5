#pragma once
// Detour filters polygons by 16 flag bits, fewer than the 32 area types, so each mesh gives one bit to each
// area it actually uses. Queries turn an area mask into those bits.
#include <array>
#include <cstdint>
#include <span>

namespace skyrend {

class NavAreaFlags {
 public:
  static constexpr int MaxDistinctAreas = 16;

  // Bits go to the used areas in ascending order, so the same polygons always get the same flags.
  // False when the areas are out of range or more than MaxDistinctAreas differ.
  bool Assign(std::span<const std::uint8_t> polygonAreas);

  std::uint16_t FlagOf(int area) const;
  std::uint16_t FlagsFor(std::uint32_t areaMask) const;

 private:
  std::array<std::uint16_t, 32> _flags{};
};

}  // namespace skyrend
