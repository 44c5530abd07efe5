#pragma once
// Keeps the live behaviours in their run order (type order, then creation order) and calls one hook on all
// of them. Behaviours that become live during a dispatch join at the start of the next dispatch; ones that
// leave are skipped at once. Steady-state dispatch allocates nothing.
#include <cstddef>
#include <vector>

namespace skyrend {

class Behaviour;

class BehaviourDispatcher {
 public:
  enum class Hook { PhysicsStep, Frame, AfterFrame };

  void Add(Behaviour& b);
  void Remove(Behaviour& b);
  // Merges newcomers (running OnStart for the ones not started yet), then calls the hook.
  void Dispatch(Hook hook, float dt);
  // Joins the newcomers and starts them without calling a hook.
  void MergePending();

  template <class F>
  void ForEachLive(F&& f) {
    MergePending();
    const size_t n = _active.size();
    for (size_t i = 0; i < n; ++i)
      if (Behaviour* b = _active[i]) f(*b);
  }
  int LiveCount() const {
    return static_cast<int>(_active.size()) - _holes + static_cast<int>(_pending.size());
  }

 private:
  void Compact();
  std::vector<Behaviour*> _active;
  std::vector<Behaviour*> _pending;
  std::vector<Behaviour*> _merge;
  std::vector<Behaviour*> _scratch;
  int _holes = 0;
};

}  // namespace skyrend
