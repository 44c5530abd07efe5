/*
 * Moves a component through create, enable, disable and its guarded hook calls. Changes of the
 * enabled flag end in RefreshLifecycle, which compares the wanted state with _live and calls a
 * hook only on a difference.
 */
#include "platform/scene/Component.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace skyrend {

Component::ActingScope::ActingScope(const Component* c) noexcept {
  // With no owner there is no world to reach; _tweens stays null and the destructor restores
  // nothing.
  if (!c || !c->_owner) return;
  _tweens = &c->GetWorld().Tweens();
  _previous = _tweens->ExchangeActingKey(c);
}

Component::ActingScope::~ActingScope() {
  if (_tweens) _tweens->ExchangeActingKey(_previous);
}

void Component::ReportGuardFailure(const GuardToken& token, std::string_view hook,
                                   std::string_view what) noexcept {
  // Looked up by id, since the hook may have freed the component; a stale id gives null, which
  // dynamic_cast passes on.
  const Object* live = token.registry ? token.registry->Find(token.id) : nullptr;
  const auto* c = dynamic_cast<const Component*>(live);
  std::string_view name = "(destroyed)";
  if (c && c->_owner) name = c->Name();
  ReportBoundaryError(BoundarySite{hook, token.typeName, name}, what);
}

World& Component::GetWorld() const {
  return _owner->GetWorld();
}
const std::string& Component::Name() const {
  return _owner->Name();
}

bool Component::IsActiveAndEnabled() const {
  return _live && _owner && _owner->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  RefreshLifecycle();
}

void Component::RefreshLifecycle() {
  if (_destroyed || !_owner) return;
  World& world = _owner->GetWorld();
  if (world.IsBuilding()) return;
  if (!_owner->ActiveInHierarchy()) {
    if (_live) LeaveEnabled();
    return;
  }
  if (!_created) {
    // Set first, so a SetEnabled call inside OnCreate cannot run OnCreate again.
    _created = true;
    RunGuarded("OnCreate", [this] { OnCreate(); });
  }
  // Read afresh, because OnCreate may have changed any of these.
  const bool shouldLive = _enabled && _owner->ActiveInHierarchy() && !_destroyed;
  if (shouldLive && !_live)
    EnterEnabled();
  else if (!shouldLive && _live)
    LeaveEnabled();
}

void Component::EnterEnabled() {
  _live = true;
  RunGuarded("OnEnable", [this] { OnEnable(); });
}

void Component::LeaveEnabled() {
  _live = false;
  RunGuarded("OnDisable", [this] { OnDisable(); });
}

}  // namespace skyrend
