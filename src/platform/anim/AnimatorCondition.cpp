/*
 * Gives condition modes their names for the messages of a controller that fails to compile.
 */
#include "platform/anim/AnimatorCondition.h"

namespace skyrend {

const char* ToString(AnimatorConditionMode mode) {
  switch (mode) {
    case AnimatorConditionMode::If:
      return "If";
    case AnimatorConditionMode::IfNot:
      return "IfNot";
    case AnimatorConditionMode::Greater:
      return "Greater";
    case AnimatorConditionMode::Less:
      return "Less";
    case AnimatorConditionMode::Equals:
      return "Equals";
    case AnimatorConditionMode::NotEquals:
      return "NotEquals";
  }
  // Reached only by a value outside the enum, as every mode returns above.
  return "?";
}

}  // namespace skyrend
