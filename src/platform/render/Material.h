#pragma once
// A shader name plus named properties, the way content and game code address them ("_Color", "_Radius",
// "_CircleActive", "_Offset", "_MainTex"). Materials are shared by reference; a renderer may make its own
// instance (Renderer::MaterialInstance). Reading a property the material does not have gives zero (black
// for colours), as shaders see unset uniforms; floats and integers read as each other, and so do colours
// and vectors. Version() moves on every change so the renderer knows when to upload uniforms again.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace skyrend {

class Material {
 public:
  enum class PropertyType { Float, Int, Color, Vector, Texture };
  struct Property {
    std::string name;
    PropertyType type = PropertyType::Float;
    glm::vec4 value{0.0f};  // float and int in x; colour as r, g, b, a; vector as is
    std::string texture;    // texture asset path, for Texture
    glm::vec2 textureOffset{0.0f};
    glm::vec2 textureScale{1.0f};
  };
  static constexpr const char* MainTexture = "_MainTex";

  explicit Material(std::string shaderName = "Standard", std::string name = {});

  // A copy that changes independently ("Name (Instance)").
  std::shared_ptr<Material> Clone() const;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& ShaderName() const { return _shader; }
  void SetShaderName(std::string shaderName);

  bool HasProperty(std::string_view name) const { return Find(name) != nullptr; }

  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInt(std::string_view name, int value);
  int GetInt(std::string_view name) const;
  void SetColor(std::string_view name, const Color& value);
  Color GetColor(std::string_view name) const;
  void SetVector(std::string_view name, const glm::vec4& value);
  glm::vec4 GetVector(std::string_view name) const;
  void SetTexture(std::string_view name, std::string texturePath);
  // Empty when the material has no such texture.
  const std::string& GetTexture(std::string_view name) const;
  void SetTextureOffset(std::string_view name, const glm::vec2& offset);
  glm::vec2 GetTextureOffset(std::string_view name) const;
  void SetTextureScale(std::string_view name, const glm::vec2& scale);
  glm::vec2 GetTextureScale(std::string_view name) const;
  glm::vec2 MainTextureOffset() const { return GetTextureOffset(MainTexture); }
  void SetMainTextureOffset(const glm::vec2& offset) { SetTextureOffset(MainTexture, offset); }

  // In the order they were first set (what the renderer uploads).
  const std::vector<Property>& Properties() const { return _properties; }
  unsigned long long Version() const { return _version; }

 private:
  const Property* Find(std::string_view name) const;
  Property* FindMutable(std::string_view name);
  Property& Slot(std::string_view name, PropertyType type);

  std::string _shader;
  std::string _name;
  std::vector<Property> _properties;
  unsigned long long _version = 1;
};

}  // namespace skyrend
