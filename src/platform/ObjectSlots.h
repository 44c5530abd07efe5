#pragma once
// The slot table behind weak handles, shared between its registry and every handle taken from it: a handle
// that outlives its world (a test's local, a static cache, a game object freed late) still holds the table,
// finds it closed and reads as none instead of touching freed memory.
//
// The count is not atomic: handles belong to the thread that runs the world, like the objects they name.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/ObjectId.h"

namespace skyrend {

class Object;

class ObjectSlots {
 public:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
  };

  Object* Find(ObjectId id) const {
    if (id.index >= slots.size()) return nullptr;
    const Slot& s = slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }

  std::vector<Slot> slots;
  int refs = 0;
};

// Shared ownership of an ObjectSlots table.
class ObjectSlotsRef {
 public:
  ObjectSlotsRef() = default;
  explicit ObjectSlotsRef(ObjectSlots* slots) : _p(slots) { Acquire(); }
  ObjectSlotsRef(const ObjectSlotsRef& o) : _p(o._p) { Acquire(); }
  ObjectSlotsRef(ObjectSlotsRef&& o) noexcept : _p(std::exchange(o._p, nullptr)) {}
  ObjectSlotsRef& operator=(ObjectSlotsRef o) noexcept {
    std::swap(_p, o._p);
    return *this;
  }
  ~ObjectSlotsRef() { Drop(); }

  ObjectSlots* get() const { return _p; }
  ObjectSlots* operator->() const { return _p; }
  explicit operator bool() const { return _p != nullptr; }

 private:
  void Acquire() {
    if (_p) ++_p->refs;
  }
  void Drop() {
    if (_p && --_p->refs == 0) delete _p;
    _p = nullptr;
  }
  ObjectSlots* _p = nullptr;
};

}  // namespace skyrend
