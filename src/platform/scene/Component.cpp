#include "platform/scene/Component.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace skyrend {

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
    _created = true;
    try {
      OnCreate();
    } catch (const std::exception& e) {
      World::ReportHookError("OnCreate", Name(), &e);
    } catch (...) {
      World::ReportHookError("OnCreate", Name(), nullptr);
    }
  }
  const bool shouldLive = _enabled && _owner->ActiveInHierarchy() && !_destroyed;
  if (shouldLive && !_live)
    EnterEnabled();
  else if (!shouldLive && _live)
    LeaveEnabled();
}

void Component::EnterEnabled() {
  _live = true;
  try {
    OnEnable();
  } catch (const std::exception& e) {
    World::ReportHookError("OnEnable", Name(), &e);
  } catch (...) {
    World::ReportHookError("OnEnable", Name(), nullptr);
  }
}

void Component::LeaveEnabled() {
  _live = false;
  try {
    OnDisable();
  } catch (const std::exception& e) {
    World::ReportHookError("OnDisable", Name(), &e);
  } catch (...) {
    World::ReportHookError("OnDisable", Name(), nullptr);
  }
}

}  // namespace skyrend
