/*
 * Matches a state by short name, or by "Layer.State" compared piece by piece so that no joined
 * string is allocated.
 */
#include "platform/anim/AnimatorStateInfo.h"

namespace skyrend {

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
  if (!valid) return false;
  if (stateName == name) return true;
  return stateName.size() == layerName.size() + 1 + name.size() && stateName.starts_with(layerName) &&
         stateName[layerName.size()] == '.' && stateName.ends_with(name);
}

}  // namespace skyrend
