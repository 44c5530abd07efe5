#pragma once
// A piece attached to a SceneObject. Engine components (colliders, renderers) and behaviours share the
// creation, enable/disable and destruction moments; only behaviours get the frame hooks.
#include <string>
#include <string_view>

#include "platform/BoundaryGuard.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Object.h"
#include "platform/tween/TweenOwner.h"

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
class TweenManager;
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
  // Creation order across the world: ties in every engine order that must not depend on slot reuse.
  long long CreationOrder() const { return _creationSeq; }

  // Calls game code of this component at an engine boundary (see BoundaryGuard.h); false when it threw.
  // Tweens it starts meanwhile are owned by this component.
  template <class F>
  bool RunGuarded(std::string_view hook, F&& f) const noexcept {
    ActingScope acting(this);
    return CallGuarded(hook, std::forward<F>(f));
  }
  // The guard alone, leaving the tween owner as it is.
  template <class F>
  bool CallGuarded(std::string_view hook, F&& f) const noexcept {
    // What names the component is taken now: the code may free it before it throws.
    const GuardToken token{GuardTypeName(), Registry(), Id()};
    return CallGuardedReporting(std::forward<F>(f),
                                [&](std::string_view what) { ReportGuardFailure(token, hook, what); });
  }
  struct GuardToken {
    const char* typeName;
    const ObjectRegistry* registry;
    ObjectId id;
  };
  // Logs a failure at a boundary with the component's type and its object's name ("(destroyed)" once the
  // component is gone).
  static void ReportGuardFailure(const GuardToken& token, std::string_view hook,
                                 std::string_view what) noexcept;

  // This component as the owner of the tweens it starts (see TweenOwner.h).
  TweenOwner AsTweenOwner() const { return TweenOwner{this, TypeName(), _owner ? &Name() : nullptr}; }
  // Names the owner behind an acting key (see TweenManager::ExchangeActingKey).
  static TweenOwner TweenOwnerOf(const void* key) {
    return static_cast<const Component*>(key)->AsTweenOwner();
  }

  // Makes a component (if any) the one whose code runs, for the tweens started meanwhile.
  class ActingScope {
   public:
    explicit ActingScope(const Component* c) noexcept;
    ~ActingScope();
    ActingScope(const ActingScope&) = delete;
    ActingScope& operator=(const ActingScope&) = delete;

   private:
    TweenManager* _tweens = nullptr;
    const void* _previous = nullptr;
  };

 protected:
  Component() = default;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // A TemplatePool warming a copy (building it ahead, asleep) calls this once, while the copy sleeps: a
  // component makes here what it would otherwise make on its first enable (physics objects, kept out of the
  // simulation), so that the copy's first hand-out costs what every later one does. It must run nothing of
  // the game (no hooks, nothing drawn at random). A virtual hook rather than an interface: a second base
  // would make every cast over the components of a collider or body dearer.
  virtual void OnWarmed() {}

 private:
  friend class SceneObject;
  friend class World;
  friend class Behaviour;
  friend class TemplatePool;
  // Called by the object when the component's effective state (enabled and active in hierarchy) may change.
  void RefreshLifecycle();
  virtual void EnterEnabled();
  virtual void LeaveEnabled();

  // TypeName() taken once: the guard names the type on every hook call, and a virtual call there costs.
  const char* GuardTypeName() const {
    if (!_typeNameForGuard) _typeNameForGuard = TypeName();
    return _typeNameForGuard;
  }

  SceneObject* _owner = nullptr;
  mutable const char* _typeNameForGuard = nullptr;
  long long _creationSeq = 0;
  bool _enabled = true;
  bool _created = false;
  bool _live = false;  // OnEnable ran and OnDisable has not
  bool _destroyed = false;
};

}  // namespace skyrend
