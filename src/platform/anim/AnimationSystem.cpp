#include "platform/anim/AnimationSystem.h"

#include <algorithm>
#include <exception>

#include "platform/anim/Animator.h"
#include "platform/scene/World.h"

namespace skyrend {

AnimationSystem::AnimationSystem(World& world) : _world(world) {
  _hook = _world.AddStageHook(FrameStage::Animation, [this](float dt) { Evaluate(dt); });
}

AnimationSystem::~AnimationSystem() = default;

void AnimationSystem::Add(Animator& a) {
  if (std::find(_animators.begin(), _animators.end(), &a) == _animators.end()) _animators.push_back(&a);
}

void AnimationSystem::Remove(Animator& a) {
  auto it = std::find(_animators.begin(), _animators.end(), &a);
  if (it == _animators.end()) return;
  // Animators disabled by an event during the pass leave a hole, swept afterwards; between passes the
  // slot goes at once, or objects made and destroyed before a frame would grow the list without end.
  if (_evaluating)
    *it = nullptr;
  else
    _animators.erase(it);
}

void AnimationSystem::Evaluate(float dt) {
  _evaluating = true;
  for (size_t i = 0; i < _animators.size(); ++i) {
    Animator* a = _animators[i];
    if (!a) continue;
    a->RunGuarded("animation", [&] { a->Evaluate(dt); });
  }
  _evaluating = false;
  _animators.erase(std::remove(_animators.begin(), _animators.end(), nullptr), _animators.end());
}

}  // namespace skyrend
