#pragma once
// A material: the shader that draws a surface and the shader's properties by name. The game's look is two-tone
// ("_Color" where lit, "_ColorDim" in shadow). Materials are data assets, shared by every renderer that uses them.
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/DataAsset.h"
#include "platform/content/MaterialColor.h"
#include "platform/content/MaterialFloat.h"
#include "platform/content/TypeBuilder.h"

namespace skyrend {

class Material : public DataAsset {
 public:
  const std::string& Shader() const { return _shader; }
  bool HasProperty(std::string_view name) const;
  glm::vec4 GetColor(std::string_view name, const glm::vec4& fallback = glm::vec4(1.0f)) const;
  void SetColor(std::string_view name, const glm::vec4& value);
  float GetFloat(std::string_view name, float fallback = 0) const;
  void SetFloat(std::string_view name, float value);

  static void Describe(TypeBuilder<Material>& type);

 private:
  std::string _shader = "Toon";
  std::vector<MaterialColor> _colors;
  std::vector<MaterialFloat> _floats;
};

}  // namespace skyrend
