/*
 * Keeps the area names in a fixed table; SetName searches it through IndexOf first, so that a
 * non-empty name leads to one index.
 */
#include "platform/nav/NavAreas.h"

#include "platform/Errors.h"

namespace skyrend {

NavAreas::NavAreas() {
  _names[Walkable] = "Walkable";
  _names[NotWalkable] = "Not Walkable";
}

const std::string& NavAreas::Name(int area) const {
  if (area < 0 || area >= Count) throw ArgumentOutOfRangeError("area");
  return _names[static_cast<std::size_t>(area)];
}

void NavAreas::SetName(int area, std::string name) {
  if (area <= NotWalkable || area >= Count)
    throw ArgumentOutOfRangeError("area", "areas 0 and 1 are built in");
  if (!name.empty()) {
    int existing = IndexOf(name);
    // Setting an area's current name again passes, as the match is the area itself.
    if (existing >= 0 && existing != area) throw ArgumentError("name", "area name already used: " + name);
  }
  _names[static_cast<std::size_t>(area)] = std::move(name);
}

int NavAreas::IndexOf(std::string_view name) const {
  // Unnamed areas hold empty strings, so an empty name would match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < Count; ++i) {
    if (_names[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

}  // namespace skyrend
