/*
 * Runs one hook over the live behaviours in run order while behaviours come and go under it. Add
 * only queues a newcomer; Merge later sorts the queue into the active list and, when asked, starts
 * those not yet started. Remove blanks an active slot instead of erasing it, so a running loop
 * keeps its place, and Compact closes the gaps outside the loop. Each behaviour carries its slot
 * index and flags, which must agree with the lists here.
 */
#include "platform/scene/BehaviourDispatcher.h"

#include <algorithm>

#include "platform/Assert.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameTime.h"

namespace skyrend {

namespace {
bool RunsBefore(const Behaviour* a, const Behaviour* b) {
  if (a->ExecutionOrder() != b->ExecutionOrder()) return a->ExecutionOrder() < b->ExecutionOrder();
  return a->CreationOrder() < b->CreationOrder();
}

// Blanks the entry and keeps the list's length, so the index loop in StartWaiting neither skips
// nor repeats a neighbour.
void Forget(std::vector<Behaviour*>& list, Behaviour* b) {
  for (Behaviour*& entry : list)
    if (entry == b) entry = nullptr;
}
}  // namespace

void BehaviourDispatcher::Add(Behaviour& b) {
  if (b._dispatchIndex >= 0 || b._pending) return;
  b._pending = true;
  // Joining during the physics steps: the remaining steps of this frame are not its own.
  b._physicsFromFrame = _time.inPhysicsStep ? _time.frameCount + 1 : 0;
  _pending.push_back(&b);
}

void BehaviourDispatcher::Remove(Behaviour& b) {
  if (b._awaitingStart) {
    b._awaitingStart = false;
    _toStart.erase(std::remove(_toStart.begin(), _toStart.end(), &b), _toStart.end());
    Forget(_starting, &b);
  }
  // A pending behaviour has no slot yet, because Add refuses one that is already queued or placed.
  if (b._pending) {
    b._pending = false;
    auto it = std::find(_pending.begin(), _pending.end(), &b);
    SKYREND_ASSERT(it != _pending.end(), "a pending behaviour is in the pending list");
    _pending.erase(it);
    return;
  }
  if (b._dispatchIndex >= 0) {
    SKYREND_ASSERT(static_cast<size_t>(b._dispatchIndex) < _active.size() &&
                       _active[static_cast<size_t>(b._dispatchIndex)] == &b,
                   "a behaviour's dispatch index names its own slot");
    _active[static_cast<size_t>(b._dispatchIndex)] = nullptr;
    b._dispatchIndex = -1;
    ++_holes;
  }
}

void BehaviourDispatcher::Compact() {
  if (_holes == 0) return;
  SKYREND_ASSERT(_dispatching == 0, "the run list is not compacted under a dispatch");
  // Slides the survivors down in order: A, null, C becomes A, C, and C's index drops from 2 to 1.
  size_t w = 0;
  for (size_t r = 0; r < _active.size(); ++r)
    if (Behaviour* b = _active[r]) {
      b->_dispatchIndex = static_cast<int>(w);
      _active[w++] = b;
    }
  _active.resize(w);
  _holes = 0;
}

void BehaviourDispatcher::Merge(bool start) {
  SKYREND_ASSERT(_dispatching == 0, "newcomers are not merged under a dispatch");
  // OnStart may enable further behaviours; they join in the same merge.
  for (;;) {
    while (!_pending.empty()) {
      // RunsBefore and the renumbering below dereference every entry, so the holes must be gone
      // first.
      Compact();
      _merge.clear();
      _merge.swap(_pending);
      std::sort(_merge.begin(), _merge.end(), RunsBefore);  // creation orders are unique: a total order
      _scratch.clear();
      std::merge(_active.begin(), _active.end(), _merge.begin(), _merge.end(), std::back_inserter(_scratch),
                 RunsBefore);
      _active.swap(_scratch);
      for (size_t i = 0; i < _active.size(); ++i) _active[i]->_dispatchIndex = static_cast<int>(i);
      for (Behaviour* b : _merge) {
        b->_pending = false;
        // A behaviour that is enabled again after its start rejoins without a second OnStart.
        if (!b->_started && !b->_awaitingStart) {
          b->_awaitingStart = true;
          _toStart.push_back(b);
        }
      }
    }
    // Without start, the newcomers stay in _toStart until a later merge that does start them.
    if (!start || _toStart.empty()) return;
    StartWaiting();
  }
}

void BehaviourDispatcher::StartWaiting() {
  // Start in run order; a behaviour switched off (or freed) by an earlier start is not started.
  std::sort(_toStart.begin(), _toStart.end(), RunsBefore);
  _starting.swap(_toStart);
  _toStart.clear();
  for (size_t i = 0; i < _starting.size(); ++i) {
    Behaviour* b = _starting[i];
    if (!b) continue;
    b->_awaitingStart = false;
    if (b->_dispatchIndex < 0 || b->_started) continue;
    // Set before the call: if OnStart switches its behaviour off and on again, the next merge does
    // not queue another start.
    b->_started = true;
    RunHook(*b, "OnStart", [b] { b->OnStart(); });
  }
  _starting.clear();
}

void BehaviourDispatcher::Dispatch(Hook hook, float dt) {
  MergePending();
  const std::string_view name = hook == Hook::Frame         ? "OnFrame"
                                : hook == Hook::PhysicsStep ? "OnPhysicsStep"
                                                            : "OnAfterFrame";
  ++_dispatching;
  const size_t n = _active.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = _active[i];
    if (!b) continue;
    switch (hook) {
      case Hook::PhysicsStep:
        // One that joined during the steps of frame 10 holds 11 and is passed over until
        // frameCount reaches 11; 0 never holds it back.
        if (b->_physicsFromFrame > _time.frameCount) continue;
        RunHook(*b, name, [b, dt] { b->OnPhysicsStep(dt); });
        break;
      case Hook::Frame:
        RunHook(*b, name, [b, dt] { b->OnFrame(dt); });
        break;
      case Hook::AfterFrame:
        RunHook(*b, name, [b, dt] { b->OnAfterFrame(dt); });
        break;
    }
  }
  --_dispatching;
  Compact();
}

}  // namespace skyrend
