/*
 * Connects a behaviour to its World's services: the dispatcher while enabled, routines, and
 * delayed calls by name. Operations are kept as named functions that CallOperation looks up.
 */
#include "platform/scene/Behaviour.h"

#include "platform/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace skyrend {

void Behaviour::EnterEnabled() {
  Component::EnterEnabled();
  // OnEnable may have switched the behaviour off again.
  if (_live) GetWorld()._dispatcher.Add(*this);
}

// Leaves the dispatcher before the base steps, the reverse of EnterEnabled.
void Behaviour::LeaveEnabled() {
  GetWorld()._dispatcher.Remove(*this);
  Component::LeaveEnabled();
}

// Returns an empty handle when refused. The object must be active, but whether this behaviour is
// enabled is not tested. The routine is filed under both ids; StopAllRoutines finds it by the
// behaviour's.
RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!Owner().ActiveInHierarchy() || IsDestroyRequested()) {
    Log::Warning("routine not started: '{}' is inactive", Name());
    return {};
  }
  return GetWorld().Routines().Start(std::move(routine), Owner().Id(), Id(), Name());
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  GetWorld().Routines().Stop(handle);
}
void Behaviour::StopAllRoutines() {
  GetWorld().Routines().StopOwnedByBehaviour(Id());
}

void Behaviour::Invoke(std::string_view operation, float delaySeconds) {
  GetWorld().Invoke(*this, operation, delaySeconds);
}
void Behaviour::CancelInvoke(std::string_view operation) {
  GetWorld().CancelInvoke(*this, operation);
}
bool Behaviour::IsInvoking(std::string_view operation) const {
  return GetWorld().IsInvoking(*this, operation);
}

// Names are not checked for duplicates; CallOperation runs the first match, so a later one under
// the same name is not reached.
void Behaviour::ExposeOperation(std::string name, std::function<void()> fn) {
  _operations.emplace_back(std::move(name), std::move(fn));
}

bool Behaviour::HasOperation(std::string_view name) const {
  for (auto& [n, fn] : _operations)
    if (n == name) return true;
  return false;
}

// True means the name was found and its function run.
bool Behaviour::CallOperation(std::string_view name) {
  for (auto& [n, fn] : _operations)
    if (n == name) {
      RunGuarded(name, fn);
      return true;
    }
  return false;
}

}  // namespace skyrend
