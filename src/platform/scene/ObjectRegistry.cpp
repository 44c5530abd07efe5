#include "platform/scene/ObjectRegistry.h"

#include "platform/Assert.h"

namespace skyrend {

Object::~Object() {
  if (_registry) _registry->Unregister(*this);
}

ObjectRegistry::~ObjectRegistry() {
  for (Slot& s : _slots)
    if (s.object) s.object->_registry = nullptr;
}

void ObjectRegistry::Register(Object& object) {
  SKYREND_ASSERT(object._registry == nullptr);
  std::uint32_t index;
  if (!_free.empty()) {
    index = _free.back();
    _free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(_slots.size());
    _slots.push_back({});
  }
  Slot& s = _slots[index];
  if (++s.generation == 0) s.generation = 1;
  s.object = &object;
  object._id = {index, s.generation};
  object._registry = this;
  ++_live;
}

void ObjectRegistry::Unregister(Object& object) {
  if (object._registry != this) return;
  Slot& s = _slots[object._id.index];
  if (s.object == &object) {
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;  // invalidates every handle at once
    _free.push_back(object._id.index);
    --_live;
  }
  object._registry = nullptr;
}

}  // namespace skyrend
