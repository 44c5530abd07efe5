#pragma once
// A scripted component: the engine calls its hooks at fixed moments of the frame (see World).
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace skyrend {

class Collider;

class Behaviour : public Component {
 public:
  // Lower runs earlier inside every hook; ties go by creation order.
  virtual int ExecutionOrder() const { return 0; }
  SKYREND_COMPONENT_NAME(Behaviour)

  // Routines owned by this behaviour's object; deactivating or destroying the object ends them.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Delayed call of an exposed operation by name.
  void Invoke(std::string_view operation, float delaySeconds);
  void CancelInvoke(std::string_view operation);
  bool IsInvoking(std::string_view operation) const;

  // Operations reachable by name (animation clip events, delayed calls, messages).
  bool HasOperation(std::string_view name) const;
  bool CallOperation(std::string_view name);

  bool IsStarted() const { return _started; }

 protected:
  Behaviour() = default;
  void ExposeOperation(std::string name, std::function<void()> fn);

  virtual void OnStart() {}
  virtual void OnFrame(float) {}
  virtual void OnPhysicsStep(float) {}
  virtual void OnAfterFrame(float) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class World;
  friend class BehaviourDispatcher;
  friend class PhysicsSystem;
  friend class SceneObject;
  void EnterEnabled() override;
  void LeaveEnabled() override;

  std::vector<std::pair<std::string, std::function<void()>>> _operations;
  long long _physicsFromFrame = 0;  // the first frame whose physics steps it takes part in
  int _dispatchIndex = -1;          // slot in the dispatcher's active list, -1 when not there
  bool _pending = false;            // waiting to join the active list
  bool _awaitingStart = false;      // joined (or joining), OnStart not run yet
  bool _started = false;
};

}  // namespace skyrend
