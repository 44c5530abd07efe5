#pragma once
// An authored clip: transform curves addressed by relative path, plus timed events.
#include <string>
#include <vector>

#include "platform/anim/AnimationEvent.h"
#include "platform/anim/TransformCurve.h"

namespace skyrend {

struct AnimationClip {
  std::string name;
  float length = 1.0f;  // seconds; a clip of length 0 is timed as if it lasted one second
  bool loop = false;
  std::vector<TransformCurve> curves;
  std::vector<AnimationEvent> events;

  // What keeps the clip from playing as authored ("clip '<name>': <what is wrong>"), or "" when nothing:
  // a negative or non-finite length, keys out of time order, non-finite values, events outside [0, length]
  // or without a function name, two curves for one path.
  std::string FindProblem() const;
  // Throws ArgumentError("clip", FindProblem()) when there is a problem.
  void Validate() const;
};

}  // namespace skyrend
