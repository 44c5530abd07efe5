#pragma once
// One change or continuation of a trigger overlap, reported after a physics step.
#include <cstdint>

#include "platform/physics/PhysicsIds.h"

namespace skyrend {

enum class TriggerPhase : std::uint8_t { Enter, Stay, Exit };

// Which side of an Exit no longer exists as a collider in the world (disabled or destroyed): the caller
// delivers the exit only to the side that remains.
enum class TriggerGone : std::uint8_t { None, Trigger, Other, Both };

struct TriggerContact {
  TriggerPhase phase = TriggerPhase::Enter;
  TriggerGone gone = TriggerGone::None;
  bool otherIsTrigger = false;  // two triggers touching: `trigger` is the one with the lower id
  ColliderId trigger;
  ColliderId other;
  std::uint64_t triggerUserData = 0;
  std::uint64_t otherUserData = 0;
};

}  // namespace skyrend
