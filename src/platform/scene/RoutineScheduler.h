#pragma once
// Runs the routines of one world. Routines are stepped in the order they were started (never in the order
// of the slots they happen to occupy), so the same run steps them the same way whatever was freed before.
#include <string>
#include <vector>

#include "platform/ObjectId.h"
#include "platform/scene/Routine.h"

namespace skyrend {

struct GameTime;
class ObjectRegistry;

class RoutineScheduler {
 public:
  // The registry finds the owner behaviour of a step: its name goes into error lines, and tweens started by
  // the step are owned by it.
  RoutineScheduler(const GameTime& time, const ObjectRegistry& registry) : _time(time), _registry(registry) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the first step at once. `ownerName` is used in the log line if the routine throws.
  RoutineHandle Start(Routine routine, ObjectId ownerObject, ObjectId ownerBehaviour, std::string ownerName);
  void Stop(RoutineHandle handle);
  void StopOwnedByObject(ObjectId object);
  void StopOwnedByBehaviour(ObjectId behaviour);
  bool IsRunning(RoutineHandle handle) const;
  int RunningCount() const { return _running; }

  // Resumes the routines whose wait is over. The frame phase handles every wait except physics steps.
  void StepFrame();
  void StepPhysics();

  double GameTimeNow() const;
  long long FrameNow() const;

 private:
  struct Entry {
    Routine::Handle handle;
    ObjectId ownerObject;
    ObjectId ownerBehaviour;
    std::string ownerName;
    std::uint32_t generation = 0;
    bool live = false;
  };
  void Resume(std::uint32_t index);
  void Finish(std::uint32_t index);
  bool Due(const Entry& e, bool physics) const;
  void Step(bool physics);
  void CompactOrder();

  const GameTime& _time;
  const ObjectRegistry& _registry;
  std::vector<Entry> _entries;
  std::vector<std::uint32_t> _free;
  std::vector<RoutineHandle> _order;  // start order; entries whose routine ended are dropped lazily
  int _running = 0;
};

}  // namespace skyrend
