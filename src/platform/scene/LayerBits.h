#pragma once
// A set of the 32 object layers, used to filter physics queries and authored by layer names in content. It
// converts to and from its 32-bit mask, so masks combine with the usual bit operators.
#include <cstdint>
#include <initializer_list>

namespace skyrend {

struct LayerBits {
  std::uint32_t value = 0;

  constexpr LayerBits() = default;
  constexpr LayerBits(std::uint32_t mask) : value(mask) {}  // NOLINT: a mask is a layer set
  constexpr operator std::uint32_t() const { return value; }

  static constexpr LayerBits Everything() { return {0xFFFFFFFFu}; }
  static LayerBits Of(std::initializer_list<int> layers) {
    LayerBits bits;
    for (int l : layers) bits = bits.With(l);
    return bits;
  }
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < 32 && (value & (1u << static_cast<unsigned>(layer))) != 0;
  }
  constexpr LayerBits With(int layer) const {
    return layer >= 0 && layer < 32 ? LayerBits{value | (1u << static_cast<unsigned>(layer))} : *this;
  }
  constexpr bool Empty() const { return value == 0; }
  constexpr LayerBits& operator|=(LayerBits o) {
    value |= o.value;
    return *this;
  }
  constexpr LayerBits& operator&=(LayerBits o) {
    value &= o.value;
    return *this;
  }
};

inline constexpr int PhysicsLayerCount = 32;
inline constexpr LayerBits AllLayers{0xFFFFFFFFu};
inline constexpr int IgnoreRaycastLayer = 2;
inline constexpr LayerBits DefaultQueryLayers{~(std::uint32_t{1} << IgnoreRaycastLayer)};

constexpr LayerBits LayerBit(int layer) {
  return LayerBits{std::uint32_t{1} << layer};
}

}  // namespace skyrend
