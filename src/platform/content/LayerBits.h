#pragma once
// A set of the 32 object layers, used to filter physics queries. Authored as a list of layer names.
#include <cstdint>
#include <initializer_list>

namespace skyrend {

struct LayerBits {
  std::uint32_t value = 0;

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
  constexpr LayerBits operator|(LayerBits o) const { return {value | o.value}; }
  constexpr LayerBits operator&(LayerBits o) const { return {value & o.value}; }
  constexpr bool operator==(const LayerBits&) const = default;
};

}  // namespace skyrend
