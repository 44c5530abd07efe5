#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorTransition.h"

namespace skyrend {

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // none: a state that only holds time (and the default pose)
  float speed = 1.0f;
  std::string speedMultiplierParameter;  // a float parameter multiplying `speed`; empty = none
  std::string tag;
  std::vector<AnimatorTransition> transitions;  // checked in this order
};

}  // namespace skyrend
