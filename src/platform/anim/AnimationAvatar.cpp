/*
 * Maps bones to transform paths in an array indexed by the enum value, with an empty string
 * meaning unmapped.
 */
#include "platform/anim/AnimationAvatar.h"

#include "platform/Errors.h"

namespace skyrend {

void AnimationAvatar::SetBonePath(HumanBone bone, std::string path) {
  const auto i = static_cast<size_t>(bone);
  if (i >= _paths.size()) throw ArgumentOutOfRangeError("bone");
  _paths[i] = std::move(path);
}

std::optional<std::string_view> AnimationAvatar::GetBonePath(HumanBone bone) const {
  const auto i = static_cast<size_t>(bone);
  if (i >= _paths.size() || _paths[i].empty()) return std::nullopt;
  // The view refers to the stored string, so setting this bone again invalidates it.
  return std::string_view(_paths[i]);
}

}  // namespace skyrend
