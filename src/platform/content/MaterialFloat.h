#pragma once
// A number property of a material ({"name": "_Radius", "value": 4}).
#include <string>

namespace skyrend {

struct MaterialFloat {
  std::string name;
  float value = 0;
};

}  // namespace skyrend
