#pragma once
// A material as content authors it ("type": "Material"): the shader that draws a surface and the shader's
// properties by name. The game's look is two-tone ("_Color" where lit, "_ColorDim" in shadow). The asset is
// shared by every renderer and upgrade step that names it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/DataAsset.h"
#include "platform/content/MaterialColor.h"
#include "platform/content/MaterialFloat.h"
#include "platform/content/TypeBuilder.h"

namespace skyrend {

class MaterialAsset : public DataAsset {
 public:
  const std::string& Shader() const { return _shader; }
  bool HasProperty(std::string_view name) const;
  Color GetColor(std::string_view name, const Color& fallback = Color::White) const;
  void SetColor(std::string_view name, const Color& value);
  const std::vector<MaterialColor>& Colors() const { return _colors; }
  const std::vector<MaterialFloat>& Floats() const { return _floats; }
  float GetFloat(std::string_view name, float fallback = 0) const;
  void SetFloat(std::string_view name, float value);

  static void Describe(TypeBuilder<MaterialAsset>& type);

 private:
  std::string _shader = "Toon";
  std::vector<MaterialColor> _colors;
  std::vector<MaterialFloat> _floats;
};

}  // namespace skyrend
