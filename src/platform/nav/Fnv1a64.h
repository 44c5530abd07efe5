#pragma once
// FNV-1a, 64 bits: a fast, stable hash for telling bakes and their sources apart. Not a guard against
// deliberate tampering, only against stale or damaged files.
#include <cstddef>
#include <cstdint>

#include "platform/BitCast.h"

namespace skyrend {

class Fnv1a64 {
 public:
  void Add(const void* data, std::size_t size) {
    auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      _value ^= bytes[i];
      _value *= 0x100000001b3ull;
    }
  }
  void AddU32(std::uint32_t v) {
    unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                          static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    Add(b, 4);
  }
  // Negative zero hashes like zero: both describe the same geometry.
  void AddFloat(float f) { AddU32(f == 0.0f ? 0u : BitCast<std::uint32_t>(f)); }
  std::uint64_t Value() const { return _value; }

 private:
  std::uint64_t _value = 0xcbf29ce484222325ull;
};

}  // namespace skyrend
