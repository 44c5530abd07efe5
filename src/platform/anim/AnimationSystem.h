#pragma once
// Evaluates every live Animator at its fixed point of the frame: after OnFrame, before OnAfterFrame.
#include <vector>

namespace skyrend {

class Animator;
class World;

class AnimationSystem {
 public:
  explicit AnimationSystem(World& world);
  ~AnimationSystem();
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  void Add(Animator& a);
  void Remove(Animator& a);
  // Slots held, live or left by animators removed during the current pass.
  std::size_t SlotCount() const { return _animators.size(); }

 private:
  void Evaluate(float dt);
  World& _world;
  std::vector<Animator*> _animators;
  bool _evaluating = false;
  int _hook = 0;
};

}  // namespace skyrend
