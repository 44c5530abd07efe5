#pragma once
// One entry of an authored avatar: which transform path below the animated object plays a humanoid bone.
#include <string>

#include "platform/anim/HumanBone.h"

namespace skyrend {

struct AvatarBone {
  HumanBone bone = HumanBone::Hips;
  std::string path;  // slash-separated names from the animated object down; empty = the object itself
};

}  // namespace skyrend
