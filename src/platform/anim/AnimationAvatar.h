#pragma once
// Which transform path plays which humanoid bone of a character's skeleton.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/anim/HumanBone.h"

namespace skyrend {

class AnimationAvatar {
 public:
  // An empty path clears the bone. Throws ArgumentOutOfRangeError("bone") for HumanBone::Count.
  void SetBonePath(HumanBone bone, std::string path);
  // Nothing for an unmapped bone.
  std::optional<std::string_view> GetBonePath(HumanBone bone) const;
  // A humanoid skeleton has at least its hips mapped.
  bool IsHuman() const { return !_paths[static_cast<size_t>(HumanBone::Hips)].empty(); }

 private:
  std::array<std::string, static_cast<size_t>(HumanBone::Count)> _paths;
};

}  // namespace skyrend
