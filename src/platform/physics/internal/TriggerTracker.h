#pragma once
// Turns the set of trigger overlaps found in each step into enter / stay / exit contacts, and keeps the exits
// of colliders that left the world between steps until the next step reports them.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/TriggerContact.h"

namespace skyrend::physics {

struct TriggerPair {
  ColliderId trigger;
  ColliderId other;
  std::uint64_t triggerUserData = 0;
  std::uint64_t otherUserData = 0;
  bool otherIsTrigger = false;
};

class TriggerTracker {
 public:
  // One step: BeginStep, Add every overlap found, EndStep.
  void BeginStep();
  void Add(const TriggerPair& pair);
  void EndStep();

  // A collider left the world: its overlaps end now, and their exits are reported by the next step.
  void RemoveCollider(ColliderId id);

  std::span<const TriggerContact> Contacts() const { return _contacts; }
  std::span<const TriggerPair> Live() const { return _live; }

 private:
  std::vector<TriggerPair> _live;  // the overlaps of the last step, sorted by (trigger, other)
  std::vector<TriggerPair> _found;
  std::vector<TriggerContact> _pendingExits;
  std::vector<TriggerContact> _contacts;
};

}  // namespace skyrend::physics
