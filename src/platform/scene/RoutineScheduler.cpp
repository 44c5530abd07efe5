/*
 * Keeps coroutines in reusable slots and resumes them when their waits are over. Start fills a
 * slot and runs the first step; after that the frame and physics passes walk the start order, ask
 * Due about the wait stored in the promise, and call Resume. Finish frees the slot at once but
 * leaves the handle in the order list, which is compacted at the end of a pass. Handles pair a
 * slot index with a generation, so one kept past its routine's end stops matching.
 */
#include "platform/scene/RoutineScheduler.h"

#include "platform/Assert.h"
#include "platform/BoundaryGuard.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/ObjectRegistry.h"

namespace skyrend {

double RoutineSchedulerGameTime(const RoutineScheduler* s) {
  return s ? s->GameTimeNow() : 0.0;
}
long long RoutineSchedulerFrame(const RoutineScheduler* s) {
  return s ? s->FrameNow() : 0;
}

// Waiting on an empty handle, or without a scheduler, costs one frame instead of hanging.
// Otherwise the scheduler pointer and handle are copied as raw bytes into the promise's poll
// buffer, so State must stay trivially copyable and fit there. The check has no captures and reads
// everything back from that buffer.
void WaitForRoutine::await_suspend(Routine::Handle h) const noexcept {
  struct State {
    const RoutineScheduler* scheduler;
    RoutineHandle handle;
  };
  auto& p = h.promise();
  if (!handle || !scheduler) {
    p.wait = RoutineWait::Frame;
    p.afterFrame = RoutineSchedulerFrame(p.scheduler);
    return;
  }
  p.wait = RoutineWait::Poll;
  State s{scheduler, handle};
  std::memcpy(p.poll.state, &s, sizeof(s));
  p.poll.done = [](const void* raw) {
    State st;
    std::memcpy(&st, raw, sizeof(st));
    return !st.scheduler->IsRunning(st.handle);
  };
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : _entries)
    if (e.live && e.handle) e.handle.destroy();
}

double RoutineScheduler::GameTimeNow() const {
  return _time.time;
}
long long RoutineScheduler::FrameNow() const {
  return _time.frameCount;
}

RoutineHandle RoutineScheduler::Start(Routine routine, ObjectId ownerObject, ObjectId ownerBehaviour,
                                      std::string ownerName) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  std::uint32_t index;
  if (!_free.empty()) {
    index = _free.back();
    _free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(_entries.size());
    _entries.emplace_back();
    // Every entry can come back to the free list at once: room for all of them is made now, so that a
    // routine ending never grows the list.
    _free.reserve(_entries.capacity());
  }
  Entry& e = _entries[index];
  e.handle = h;
  e.ownerObject = ownerObject;
  e.ownerBehaviour = ownerBehaviour;
  e.ownerName = std::move(ownerName);
  // Generation 0 is skipped on wrap-around, so a live slot never carries it. Finish bumps it too:
  // a new slot runs its first routine as 1, is freed as 2 and runs the next as 3, so a handle
  // holding 1 no longer matches.
  if (++e.generation == 0) e.generation = 1;
  e.live = true;
  ++_running;
  h.promise().scheduler = this;
  RoutineHandle result{index, e.generation};
  // Listed before the first step runs, so routines which that step starts come after this one. The
  // step may also grow _entries, so the entry reference must not be used after Resume.
  _order.push_back(result);
  Resume(index);
  return result;
}

void RoutineScheduler::Resume(std::uint32_t index) {
  Routine::Handle h = _entries[index].handle;
  auto& p = h.promise();
  // Cleared before resuming: a step that suspends without setting a new wait is then due on the
  // next frame pass.
  p.wait = RoutineWait::None;
  p.predicate = nullptr;
  const auto* owner = dynamic_cast<const Component*>(_registry.Find(_entries[index].ownerBehaviour));
  {
    Component::ActingScope acting(owner);
    h.resume();  // the coroutine keeps what it throws in its promise: resuming itself never throws
  }
  // The entry may have been stopped from inside the step (StopAllRoutines on itself); the frame is then gone.
  Entry& e = _entries[index];
  // The handle is compared as well, because the slot may already hold another routine started
  // during the step.
  if (!e.live || e.handle != h) return;
  if (p.error) {
    CallGuarded(BoundarySite{"routine", owner ? std::string_view(owner->TypeName()) : std::string_view(),
                             e.ownerName},
                [&] { std::rethrow_exception(p.error); });
    Finish(index);
  } else if (h.done()) {
    Finish(index);
  }
}

// The slot is fully released before the frame is destroyed, since destructors of the coroutine's
// locals may call back into the scheduler. Nothing may touch the entry after destroy.
void RoutineScheduler::Finish(std::uint32_t index) {
  Entry& e = _entries[index];
  if (!e.live) return;
  Routine::Handle h = e.handle;
  e.live = false;
  e.handle = {};
  e.ownerName.clear();
  if (++e.generation == 0) e.generation = 1;
  _free.push_back(index);
  --_running;
  h.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (IsRunning(handle)) Finish(handle.index);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return handle.index < _entries.size() && _entries[handle.index].live &&
         _entries[handle.index].generation == handle.generation;
}

void RoutineScheduler::StopOwnedByObject(ObjectId object) {
  for (std::uint32_t i = 0; i < _entries.size(); ++i)
    if (_entries[i].live && _entries[i].ownerObject == object) Finish(i);
}

void RoutineScheduler::StopOwnedByBehaviour(ObjectId behaviour) {
  for (std::uint32_t i = 0; i < _entries.size(); ++i)
    if (_entries[i].live && _entries[i].ownerBehaviour == behaviour) Finish(i);
}

bool RoutineScheduler::Due(const Entry& e, bool physics) const {
  const auto& p = e.handle.promise();
  if (physics) return p.wait == RoutineWait::PhysicsStep;
  switch (p.wait) {
    case RoutineWait::None:
      return true;
    case RoutineWait::Frame:
      // Strictly later: a wait begun in frame 10 ends in frame 11, not in another pass of frame
      // 10.
      return _time.frameCount > p.afterFrame;
    case RoutineWait::PhysicsStep:
      return false;
    case RoutineWait::Seconds:
      return _time.time >= p.resumeAt;
    case RoutineWait::Predicate:
      // A missing predicate counts as due, so the routine cannot wait forever on nothing.
      return !p.predicate || p.predicate();
    case RoutineWait::Poll:
      return !p.poll.done || p.poll.done(p.poll.state);
  }
  return false;
}

void RoutineScheduler::StepFrame() {
  Step(false);
}

void RoutineScheduler::StepPhysics() {
  Step(true);
}

void RoutineScheduler::Step(bool physics) {
  // Routines started during this pass wait for the next one: only the routines running now are visited.
  const size_t count = _order.size();
  for (size_t k = 0; k < count; ++k) {
    // Copied, not referenced: a resumed routine may start others and make _order reallocate.
    const RoutineHandle r = _order[k];
    if (!IsRunning(r)) continue;
    const std::uint32_t i = r.index;
    bool due = false;
    const bool checked = CallGuardedReporting(
        [&] { due = Due(_entries[i], physics); },
        [&](std::string_view what) {
          const auto* owner = dynamic_cast<const Component*>(_registry.Find(_entries[i].ownerBehaviour));
          ReportBoundaryError(
              {"routine wait condition", owner ? std::string_view(owner->TypeName()) : std::string_view(),
               _entries[i].ownerName},
              what);
        });
    // A wait condition that failed ends its routine; otherwise it would be asked again on every
    // pass.
    if (!checked) {
      Finish(i);
      continue;
    }
    if (due) Resume(i);
  }
  CompactOrder();
}

void RoutineScheduler::CompactOrder() {
  // The list holds the running routines plus ended ones, so equal sizes mean there is nothing to
  // drop.
  if (static_cast<int>(_order.size()) == _running) return;
  size_t kept = 0;
  // Compacts in place and keeps start order. With a, b, c listed and b ended, c moves to position
  // 1 and the size becomes 2. Writing never overtakes reading.
  for (const RoutineHandle& r : _order)
    if (IsRunning(r)) _order[kept++] = r;
  _order.resize(kept);
  SKYREND_ASSERT(static_cast<int>(_order.size()) == _running, "every running routine is in the step order");
}

}  // namespace skyrend
