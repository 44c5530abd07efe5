#pragma once
// A piece attached to a SceneObject. Engine components (colliders, renderers) and behaviours share the
// creation, enable/disable and destruction moments; only behaviours get the frame hooks.
#include <string>

#include "platform/scene/Handle.h"
#include "platform/scene/Object.h"

// Names a component class once, inside its public section: the name content files use, the one the type
// registry registers it under and the one TypeName() returns.
//
//   class Monster : public Behaviour {
//    public:
//     SKYREND_COMPONENT_NAME(Monster)
//     ...
#define SKYREND_COMPONENT_NAME(Type)                   \
  using NamedType = Type;                              \
  static constexpr const char* StaticTypeName = #Type; \
  const char* TypeName() const override {              \
    return StaticTypeName;                             \
  }

namespace skyrend {

class SceneObject;
class World;

class Component : public Object {
 public:
  SceneObject& Owner() const { return *_owner; }
  World& GetWorld() const;
  const std::string& Name() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool IsCreated() const { return _created; }

  // The component's type name for logs and content ("Monster", "BoxCollider").
  virtual const char* TypeName() const { return "Component"; }

 protected:
  Component() = default;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class SceneObject;
  friend class World;
  friend class Behaviour;
  // Called by the object when the component's effective state (enabled and active in hierarchy) may change.
  void RefreshLifecycle();
  virtual void EnterEnabled();
  virtual void LeaveEnabled();

  SceneObject* _owner = nullptr;
  bool _enabled = true;
  bool _created = false;
  bool _live = false;  // OnEnable ran and OnDisable has not
  bool _destroyed = false;
};

}  // namespace skyrend
