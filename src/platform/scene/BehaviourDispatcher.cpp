#include "platform/scene/BehaviourDispatcher.h"

#include <algorithm>

#include "platform/scene/Behaviour.h"
#include "platform/scene/World.h"

namespace skyrend {

void BehaviourDispatcher::Add(Behaviour& b) {
  if (b._dispatchIndex >= 0 || b._pending) return;
  b._pending = true;
  _pending.push_back(&b);
}

void BehaviourDispatcher::Remove(Behaviour& b) {
  if (b._pending) {
    b._pending = false;
    _pending.erase(std::find(_pending.begin(), _pending.end(), &b));
    return;
  }
  if (b._dispatchIndex >= 0) {
    _active[static_cast<size_t>(b._dispatchIndex)] = nullptr;
    b._dispatchIndex = -1;
    ++_holes;
  }
}

void BehaviourDispatcher::Compact() {
  if (_holes == 0) return;
  size_t w = 0;
  for (size_t r = 0; r < _active.size(); ++r)
    if (Behaviour* b = _active[r]) {
      b->_dispatchIndex = static_cast<int>(w);
      _active[w++] = b;
    }
  _active.resize(w);
  _holes = 0;
}

void BehaviourDispatcher::MergePending() {
  // OnStart may enable further behaviours; they join in the same merge.
  while (!_pending.empty()) {
    Compact();
    _merge.clear();
    _merge.swap(_pending);
    auto key = [](const Behaviour* x) { return std::pair(x->ExecutionOrder(), x->_creationSeq); };
    std::stable_sort(_merge.begin(), _merge.end(),
                     [&](const Behaviour* a, const Behaviour* b) { return key(a) < key(b); });
    _scratch.clear();
    std::merge(_active.begin(), _active.end(), _merge.begin(), _merge.end(), std::back_inserter(_scratch),
               [&](const Behaviour* a, const Behaviour* b) { return key(a) < key(b); });
    _active.swap(_scratch);
    for (size_t i = 0; i < _active.size(); ++i) _active[i]->_dispatchIndex = static_cast<int>(i);
    for (Behaviour* b : _merge) b->_pending = false;
    // Start in run order; a behaviour switched off by an earlier start is not started.
    for (Behaviour* b : _merge) {
      if (b->_dispatchIndex < 0 || b->_started) continue;
      b->_started = true;
      try {
        b->OnStart();
      } catch (const std::exception& e) {
        World::ReportHookError("OnStart", b->Name(), &e);
      } catch (...) {
        World::ReportHookError("OnStart", b->Name(), nullptr);
      }
    }
  }
}

void BehaviourDispatcher::Dispatch(Hook hook, float dt) {
  MergePending();
  const size_t n = _active.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = _active[i];
    if (!b) continue;
    try {
      switch (hook) {
        case Hook::PhysicsStep:
          b->OnPhysicsStep(dt);
          break;
        case Hook::Frame:
          b->OnFrame(dt);
          break;
        case Hook::AfterFrame:
          b->OnAfterFrame(dt);
          break;
      }
    } catch (const std::exception& e) {
      World::ReportHookError(hook == Hook::Frame         ? "OnFrame"
                             : hook == Hook::PhysicsStep ? "OnPhysicsStep"
                                                         : "OnAfterFrame",
                             b->Name(), &e);
    } catch (...) {
      World::ReportHookError("hook", b->Name(), nullptr);
    }
  }
  Compact();
}

}  // namespace skyrend
