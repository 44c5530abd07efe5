#pragma once
// A bit set of physics layers (bit n is layer n) used to filter queries and contacts.
#include <cstdint>

namespace skyrend {

using LayerBits = std::uint32_t;

inline constexpr int kPhysicsLayerCount = 32;
inline constexpr LayerBits kAllLayers = 0xFFFFFFFFu;
// Layer 2 is named "Ignore Raycast": queries that do not name their layers skip it.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr LayerBits kDefaultQueryLayers = ~(LayerBits{1} << kIgnoreRaycastLayer);

constexpr LayerBits LayerBit(int layer) {
  return LayerBits{1} << layer;
}

}  // namespace skyrend
