#pragma once
// The base of what an event can follow the life of: a handler whose subscriber is a Watchable that has since
// been destroyed is skipped, even when it never unsubscribed. Engine objects (scene objects, components,
// data assets) are the Watchables; their registry's slot table says whether one still lives, and the table
// outlives its world, so the check stays safe after everything is gone.
#include "platform/ObjectId.h"
#include "platform/ObjectSlots.h"

namespace skyrend {

class Watchable {
 public:
  virtual ~Watchable() = default;
  Watchable(const Watchable&) = delete;
  Watchable& operator=(const Watchable&) = delete;

  // The slot table and id this lives under; no table while it is not registered (then nothing watches it).
  virtual void LifeSlot(ObjectSlotsRef& slots, ObjectId& id) const = 0;

 protected:
  Watchable() = default;
};

}  // namespace skyrend
