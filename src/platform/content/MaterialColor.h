#pragma once
// A colour property of a material ({"name": "_Color", "value": [r, g, b, a]}).
#include <glm/glm.hpp>
#include <string>

namespace skyrend {

struct MaterialColor {
  std::string name;
  glm::vec4 value{1.0f};
};

}  // namespace skyrend
