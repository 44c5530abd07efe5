#pragma once
#include <cstdint>

namespace skyrend {

// A slot index plus a generation counter: a handle to a destroyed object reads as none because the slot's
// generation has moved on.
struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 is never a live generation
  bool operator==(const ObjectId&) const = default;
  explicit operator bool() const { return generation != 0; }
};

}  // namespace skyrend
