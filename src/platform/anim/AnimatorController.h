#pragma once
// The authored description of an animation state machine. Plain data: AnimatorGraph checks and compiles it,
// AnimatorStateMachine runs it.
#include <string>
#include <vector>

#include "platform/anim/AnimatorLayer.h"
#include "platform/anim/AnimatorParameter.h"

namespace skyrend {

struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;
};

}  // namespace skyrend
