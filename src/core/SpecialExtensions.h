#pragma once
// Picking among cast results.
#include <cstddef>
#include <iterator>
#include <ranges>
#include <span>

#include "platform/Errors.h"

namespace skyrend::extensions {

class SpecialExtensions {
 public:
  SpecialExtensions() = delete;

  // The hit with the smallest `distance` among the first `count` entries of `hits` (a std::span, vector or
  // array of records with a `distance` member); ties keep the earliest. Throws
  // ArgumentOutOfRangeError("count") for count <= 0, and IndexOutOfRangeError when count runs past the end of
  // `hits`.
  template <std::ranges::contiguous_range Hits>
  static std::ranges::range_value_t<Hits> GetClosestHit(const Hits& hits, int count) {
    if (count <= 0) throw ArgumentOutOfRangeError("count");
    const auto size = static_cast<std::size_t>(std::ranges::size(hits));
    const auto* data = std::ranges::data(hits);
    if (size == 0) throw IndexOutOfRangeError("closest hit: no hits");
    std::size_t best = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
      if (i >= size) throw IndexOutOfRangeError("closest hit: count exceeds the number of hits");
      if (data[i].distance < data[best].distance) best = i;
    }
    return data[best];
  }
};

}  // namespace skyrend::extensions
