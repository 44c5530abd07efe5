#pragma once
#include <string>

namespace skyrend {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

const char* ToString(AnimatorParameterType type);

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;  // bools only; a trigger always starts unset
};

}  // namespace skyrend
