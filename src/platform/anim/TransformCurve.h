#pragma once
// The animated channels of one transform below the animated object. An empty track leaves that channel to
// other clips (or to the transform's bound default).
#include <string>

#include "platform/anim/KeyframeTrack.h"

namespace skyrend {

struct TransformCurve {
  // Slash-separated names from the animated object down, e.g. "Body/Arm.L"; empty = the object itself.
  std::string path;
  KeyframeTrack<glm::vec3> position;
  KeyframeTrack<glm::quat> rotation;
  KeyframeTrack<glm::vec3> scale;
};

}  // namespace skyrend
