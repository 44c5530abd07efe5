/*
 * Turns a parameter type into the lower-case word that AnimatorStateMachine puts in its
 * type-mismatch warnings, with "?" for values outside the enum.
 */
#include "platform/anim/AnimatorParameter.h"

namespace skyrend {

const char* ToString(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

}  // namespace skyrend
