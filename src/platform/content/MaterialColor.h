#pragma once
// A colour property of a material ({"name": "_Color", "value": [r, g, b, a]}).
#include <string>

#include "platform/math/Color.h"

namespace skyrend {

struct MaterialColor {
  std::string name;
  Color value = Color::White;
};

}  // namespace skyrend
