#pragma once
// The root of everything the engine hands out weak handles to: scene objects, components, data assets.
#include <string>

#include "platform/ObjectId.h"
#include "platform/Watchable.h"

namespace skyrend {

class ObjectRegistry;
class World;

class Object : public Watchable {
 public:
  ~Object() override;

  // Its registry's slot table and its id, for the events it subscribes to.
  void LifeSlot(ObjectSlotsRef& slots, ObjectId& id) const override;

  ObjectId Id() const { return _id; }
  ObjectRegistry* Registry() const { return _registry; }
  // True once destruction has been requested (it takes effect at the end of the frame).
  bool IsDestroyRequested() const { return _destroyRequested; }

 protected:
  Object() = default;

 private:
  friend class ObjectRegistry;
  friend class World;
  ObjectId _id;
  ObjectRegistry* _registry = nullptr;
  bool _destroyRequested = false;
};

}  // namespace skyrend
