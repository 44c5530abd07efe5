#pragma once
#include <string>

namespace skyrend {

// Float: Greater, Less. Int: Equals, NotEquals, Greater, Less. Bool: If, IfNot. Trigger: If.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

const char* ToString(AnimatorConditionMode mode);

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.0f;  // ignored by If / IfNot; compared as an integer for int parameters
};

}  // namespace skyrend
