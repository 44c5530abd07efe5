/*
 * Maps area types to polygon flag bits: Assign rebuilds the table from the areas in use, and the
 * lookups read it, giving 0 for an area without a bit.
 */
#include "platform/nav/NavAreaFlags.h"

#include "platform/nav/NavAreas.h"

namespace skyrend {

bool NavAreaFlags::Assign(std::span<const std::uint8_t> polygonAreas) {
  std::uint32_t used = 0;
  for (std::uint8_t area : polygonAreas) {
    if (area >= NavAreas::Count) return false;
    used |= NavAreas::MaskOf(area);
  }
  _flags.fill(0);
  int next = 0;
  for (int area = 0; area < NavAreas::Count; ++area) {
    if ((used & NavAreas::MaskOf(area)) == 0) continue;
    // Areas {0, 3, 7} get flags 1, 2 and 4; a seventeenth distinct area fails here, with the table
    // already refilled.
    if (next == MaxDistinctAreas) return false;
    _flags[static_cast<std::size_t>(area)] = static_cast<std::uint16_t>(1u << next++);
  }
  return true;
}

std::uint16_t NavAreaFlags::FlagOf(int area) const {
  return area >= 0 && area < NavAreas::Count ? _flags[static_cast<std::size_t>(area)] : 0;
}

std::uint16_t NavAreaFlags::FlagsFor(std::uint32_t areaMask) const {
  std::uint16_t flags = 0;
  for (int area = 0; area < NavAreas::Count; ++area) {
    if (areaMask & NavAreas::MaskOf(area)) flags |= _flags[static_cast<std::size_t>(area)];
  }
  return flags;
}

}  // namespace skyrend
