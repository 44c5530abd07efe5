#pragma once
#include <string>
#include <vector>

#include "platform/anim/AnimatorState.h"

namespace skyrend {

// Layers stack in order; each overrides the channels its playing clips animate, by its weight. The first
// layer is the base and always has full weight.
struct AnimatorLayer {
  std::string name;
  float defaultWeight = 1.0f;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;  // checked before the current state's own
  std::string defaultState;                             // empty = the first state
};

}  // namespace skyrend
