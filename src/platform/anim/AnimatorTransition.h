#pragma once
#include <string>
#include <vector>

#include "platform/anim/AnimatorCondition.h"

namespace skyrend {

// A transition is taken when all its conditions hold and, with an exit time, when the source state's
// normalised time reaches `exitTime` (below 1: at that point of every loop; from 1 on: once).
struct AnimatorTransition {
  std::string destinationState;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;
  // Seconds when `hasFixedDuration`, else a fraction of the source state's duration.
  float duration = 0.25f;
  bool hasFixedDuration = true;
  float offset = 0.0f;  // normalised time at which the destination starts
  // Any State transitions only: whether one may restart the state that is already playing.
  bool canTransitionToSelf = true;
};

}  // namespace skyrend
