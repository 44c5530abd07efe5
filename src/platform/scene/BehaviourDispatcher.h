#pragma once
// Keeps the live behaviours in their run order (type order, then creation order) and calls one hook on all
// of them. Behaviours that become live during a dispatch join at the start of the next dispatch; ones that
// leave are skipped at once. One that becomes live during the physics steps of a frame gets its first
// OnPhysicsStep in the next frame, as every hook waits for the next frame after the dispatch that made it.
// Steady-state dispatch allocates nothing.
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/tween/TweenManager.h"

namespace skyrend {

class Behaviour;
struct GameTime;

class BehaviourDispatcher {
 public:
  enum class Hook { PhysicsStep, Frame, AfterFrame };

  BehaviourDispatcher(const GameTime& time, TweenManager& tweens) : _time(time), _tweens(tweens) {}

  void Add(Behaviour& b);
  void Remove(Behaviour& b);
  // Merges newcomers (running OnStart for the ones not started yet), then calls the hook.
  void Dispatch(Hook hook, float dt);
  // Joins the newcomers and starts them without calling a hook.
  void MergePending() { Merge(true); }

  // Calls f on every live behaviour in run order, without starting any: a behaviour that has not had a
  // frame yet hears of pause and quit, but its OnStart still waits for its first frame.
  template <class F>
  void ForEachLive(F&& f) {
    if (_dispatching == 0) Merge(false);
    const size_t n = _active.size();
    for (size_t i = 0; i < n; ++i)
      if (Behaviour* b = _active[i]) f(*b);
    // Inside a dispatch the newcomers cannot be merged yet; they are live all the same.
    const size_t waiting = _pending.size();
    for (size_t i = 0; i < waiting && i < _pending.size(); ++i) f(*_pending[i]);
  }
  int LiveCount() const {
    return static_cast<int>(_active.size()) - _holes + static_cast<int>(_pending.size());
  }

 private:
  void Merge(bool start);
  void StartWaiting();
  void Compact();
  // A hook call through the boundary guard, the behaviour owning the tweens it starts meanwhile; inline and
  // one pointer in and out, since it runs for every behaviour on every hook.
  template <class F>
  void RunHook(const Behaviour& b, std::string_view hook, F&& f) {
    const void* previous = _tweens.ExchangeActingKey(static_cast<const Component*>(&b));
    b.CallGuarded(hook, std::forward<F>(f));
    _tweens.ExchangeActingKey(previous);
  }

  const GameTime& _time;
  TweenManager& _tweens;
  std::vector<Behaviour*> _active;
  std::vector<Behaviour*> _pending;
  std::vector<Behaviour*> _merge;
  std::vector<Behaviour*> _scratch;
  std::vector<Behaviour*> _toStart;   // merged, OnStart not run yet
  std::vector<Behaviour*> _starting;  // the batch whose OnStart is running (null once one leaves)
  int _holes = 0;
  int _dispatching = 0;
};

}  // namespace skyrend
