#pragma once
// One key of an authored curve: the value at a time and the slopes going into and out of it.

namespace skyrend {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

}  // namespace skyrend
