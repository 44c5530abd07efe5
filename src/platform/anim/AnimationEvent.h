#pragma once
// A named call placed on a clip's timeline. The animator component delivers it by `functionName` to the
// behaviours of the animated object; which of the three parameters a receiver reads is its own business.
#include <string>

namespace skyrend {

struct AnimationEvent {
  float time = 0.0f;  // seconds into the clip, within [0, length]
  std::string functionName;
  std::string stringParameter;
  float floatParameter = 0.0f;
  int intParameter = 0;
};

}  // namespace skyrend
