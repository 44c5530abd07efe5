#pragma once
// Weak reference to an engine object. Reads as none once the object is destroyed; dereferencing an empty
// handle throws MissingReferenceError (caught at the engine's boundaries like any other error). A handle
// that outlives its world reads as none too: it shares the world's slot table, not the world.
#include <type_traits>

#include "platform/Errors.h"
#include "platform/scene/ObjectRegistry.h"

namespace skyrend {

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) {  // NOLINT: implicit on purpose, handles are taken from pointers everywhere
    if (object) {
      const Object* base = ToObject(object);
      if (base && base->Registry()) {
        _slots = base->Registry()->Slots();
        _id = base->Id();
        _cached = object;
      }
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : Handle(other.Get()) {}

  T* Get() const {
    if (!_slots) return nullptr;
    return _slots->Find(_id) ? _cached : nullptr;
  }
  T& Ref() const {
    T* p = Get();
    if (!p) throw MissingReferenceError("the referenced object is gone or was never set");
    return *p;
  }
  T* operator->() const { return &Ref(); }
  T& operator*() const { return Ref(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { *this = Handle(); }
  ObjectId Id() const { return _id; }

 private:
  static const Object* ToObject(const T* p) {
    if constexpr (std::is_base_of_v<Object, T>)
      return p;
    else
      return dynamic_cast<const Object*>(p);  // interfaces are not Objects themselves
  }
  ObjectSlotsRef _slots;
  ObjectId _id;
  T* _cached = nullptr;
};

}  // namespace skyrend
