#pragma once
// Slot table behind weak handles. It does not own the objects; it only maps ids to live pointers.
#include <cstdint>
#include <vector>

#include "platform/scene/Object.h"

namespace skyrend {

class ObjectRegistry {
 public:
  ObjectRegistry() = default;
  ObjectRegistry(const ObjectRegistry&) = delete;
  ObjectRegistry& operator=(const ObjectRegistry&) = delete;
  ~ObjectRegistry();

  void Register(Object& object);
  void Unregister(Object& object);
  Object* Find(ObjectId id) const {
    if (id.index >= _slots.size()) return nullptr;
    const Slot& s = _slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }
  int LiveCount() const { return _live; }

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
  };
  std::vector<Slot> _slots;
  std::vector<std::uint32_t> _free;
  int _live = 0;
};

}  // namespace skyrend
