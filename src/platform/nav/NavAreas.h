#pragma once
// The 32 navigation area types a triangle can carry, and their names. Area 0 ("Walkable") and area 1
// ("Not Walkable", left out of the mesh) are built in; designers name the others. Queries and agents select
// areas by a mask with one bit per area.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace skyrend {

class NavAreas {
 public:
  static constexpr int Count = 32;
  static constexpr int Walkable = 0;
  static constexpr int NotWalkable = 1;
  static constexpr std::uint32_t AllAreas = 0xFFFFFFFFu;

  static constexpr std::uint32_t MaskOf(int area) {
    return area >= 0 && area < Count ? (1u << static_cast<unsigned>(area)) : 0u;
  }

  NavAreas();

  const std::string& Name(int area) const;
  // Names areas 2..31; the two built-in names are fixed. Names must be unique (empty names are free).
  void SetName(int area, std::string name);
  // -1 when no area has this name.
  int IndexOf(std::string_view name) const;

 private:
  std::array<std::string, Count> _names;
};

}  // namespace skyrend
