#pragma once
// Handles into a PhysicsWorld. An id is a slot index plus the slot's generation, so an id kept after its
// object was destroyed never aliases a newer object: the world rejects it. Ids order by slot index, which is
// the "stable id" that query results and trigger contacts are sorted by.
#include <compare>
#include <cstdint>

namespace skyrend {

template <class Tag>
struct PhysicsId {
  static constexpr std::uint32_t NoIndex = 0xFFFFFFFFu;

  std::uint32_t index = NoIndex;
  std::uint32_t generation = 0;

  constexpr bool IsNone() const { return index == NoIndex; }
  constexpr explicit operator bool() const { return !IsNone(); }
  friend constexpr bool operator==(PhysicsId a, PhysicsId b) = default;
  friend constexpr auto operator<=>(PhysicsId a, PhysicsId b) = default;
};

using ColliderId = PhysicsId<struct ColliderIdTag>;
using BodyId = PhysicsId<struct BodyIdTag>;
using JointId = PhysicsId<struct JointIdTag>;

}  // namespace skyrend
