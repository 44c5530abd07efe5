#pragma once
// Parameter and state ids: a 32-bit FNV-1a hash of the name, computable at compile time so that game code
// can keep ids as constants next to the names.
#include <cstdint>
#include <string_view>

namespace skyrend {

constexpr int AnimatorStringToHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<std::uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

}  // namespace skyrend
