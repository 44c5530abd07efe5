#pragma once
// The root of everything the engine hands out weak handles to: scene objects, components, data assets.
#include <string>

#include "platform/scene/ObjectId.h"

namespace skyrend {

class ObjectRegistry;
class World;

class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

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
