#pragma once
// Maps ids to live objects for weak handles. It does not own the objects. Its slot table is shared with the
// handles taken from it (ObjectSlots), so they stay safe to read after the registry is gone.
#include <cstdint>
#include <vector>

#include "platform/ObjectSlots.h"
#include "platform/scene/Object.h"

namespace skyrend {

class ObjectRegistry {
 public:
  ObjectRegistry();
  ObjectRegistry(const ObjectRegistry&) = delete;
  ObjectRegistry& operator=(const ObjectRegistry&) = delete;
  // Every object still registered reads as gone from here on, through every handle.
  ~ObjectRegistry();

  void Register(Object& object);
  void Unregister(Object& object);
  Object* Find(ObjectId id) const { return _slots->Find(id); }
  int LiveCount() const { return _live; }
  const ObjectSlotsRef& Slots() const { return _slots; }

 private:
  ObjectSlotsRef _slots;
  std::vector<std::uint32_t> _free;
  int _live = 0;
};

}  // namespace skyrend
