/*
 * Gives each registered object an id made of a slot index and a generation, and makes that id
 * stale when the object goes. Register takes the slot freed last or appends one, Unregister clears
 * the slot and puts it on the free list, and an object's destructor unregisters it. Slot and
 * object point at each other, so both sides change together.
 */
#include "platform/scene/ObjectRegistry.h"

#include "platform/Assert.h"

namespace skyrend {

namespace {
void NextGeneration(ObjectSlots::Slot& s) {
  if (++s.generation == 0) s.generation = 1;  // 0 never names a live object
}
}  // namespace

Object::~Object() {
  if (_registry) _registry->Unregister(*this);
}

void Object::LifeSlot(ObjectSlotsRef& slots, ObjectId& id) const {
  if (!_registry) return;
  slots = _registry->Slots();
  id = _id;
}

ObjectRegistry::ObjectRegistry() : _slots(new ObjectSlots) {}

ObjectRegistry::~ObjectRegistry() {
  // Objects may outlive the registry: with _registry cleared, their destructors skip Unregister
  // instead of calling into a destroyed registry.
  for (ObjectSlots::Slot& s : _slots->slots) {
    if (s.object) s.object->_registry = nullptr;
    s.object = nullptr;
    NextGeneration(s);
  }
}

void ObjectRegistry::Register(Object& object) {
  SKYREND_ASSERT(object._registry == nullptr, "an object is registered once, with one world");
  if (object._registry) return;  // a hooked handler went on: keep the table consistent
  std::uint32_t index;
  if (!_free.empty()) {
    index = _free.back();
    _free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(_slots->slots.size());
    _slots->slots.push_back({});
  }
  ObjectSlots::Slot& s = _slots->slots[index];
  SKYREND_ASSERT(s.object == nullptr, "a free slot holds no object");
  // The generation moves on release and again on reuse: a slot released at 5 becomes 6, and its
  // next object gets 7.
  NextGeneration(s);
  s.object = &object;
  object._id = {index, s.generation};
  object._registry = this;
  ++_live;
}

void ObjectRegistry::Unregister(Object& object) {
  if (object._registry != this) return;
  SKYREND_ASSERT(object._id.index < _slots->slots.size(), "a registered object's slot exists");
  ObjectSlots::Slot& s = _slots->slots[object._id.index];
  if (s.object == &object) {
    s.object = nullptr;
    NextGeneration(s);  // invalidates every handle at once
    _free.push_back(object._id.index);
    --_live;
  }
  object._registry = nullptr;
}

}  // namespace skyrend
