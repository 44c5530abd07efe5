/*
 * Keeps a material's properties in a list searched by name, with one typed value per entry. The
 * value setters go through Slot, which finds or appends the entry, sets its type and raises the
 * version; the getters go through Find and return a neutral value when the name is missing or the
 * type does not fit. Texture offset and scale sit beside the value and are read whatever the type.
 */
#include "platform/render/Material.h"

namespace skyrend {

namespace {
// GetTexture returns a reference, so its fallback has to outlive the call; a local string would
// dangle.
const std::string NoTexture;
}

Material::Material(std::string shaderName, std::string name)
    : _shader(std::move(shaderName)), _name(std::move(name)) {}

std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>(*this);
  copy->_name = _name + " (Instance)";
  // The count restarts, so versions compare only within one material: cloning one at version 7
  // gives a different object at version 1.
  copy->_version = 1;
  return copy;
}

void Material::SetShaderName(std::string shaderName) {
  _shader = std::move(shaderName);
  ++_version;
}

const Material::Property* Material::Find(std::string_view name) const {
  for (const auto& p : _properties)
    if (p.name == name) return &p;
  return nullptr;
}

Material::Property* Material::FindMutable(std::string_view name) {
  for (auto& p : _properties)
    if (p.name == name) return &p;
  return nullptr;
}

// The returned reference holds only until another property is appended, as the vector may move. An
// existing entry is retyped but keeps its other members: SetFloat on a texture leaves the path
// stored, though GetTexture no longer returns it. Writing an equal value still raises the version.
Material::Property& Material::Slot(std::string_view name, PropertyType type) {
  ++_version;
  if (Property* p = FindMutable(name)) {
    p->type = type;
    return *p;
  }
  Property& p = _properties.emplace_back();
  p.name = std::string(name);
  p.type = type;
  return p;
}

void Material::SetFloat(std::string_view name, float value) {
  Slot(name, PropertyType::Float).value = {value, 0, 0, 0};
}

float Material::GetFloat(std::string_view name) const {
  const Property* p = Find(name);
  // SetInt stores its number as a float in x, so one read serves both types; whole numbers are
  // exact up to 16777216.
  return p && (p->type == PropertyType::Float || p->type == PropertyType::Int) ? p->value.x : 0.0f;
}

void Material::SetInt(std::string_view name, int value) {
  Slot(name, PropertyType::Int).value = {static_cast<float>(value), 0, 0, 0};
}

int Material::GetInt(std::string_view name) const {
  // The cast truncates toward zero: 2.9 reads as 2 and -2.9 as -2.
  return static_cast<int>(GetFloat(name));
}

void Material::SetColor(std::string_view name, const Color& value) {
  Slot(name, PropertyType::Color).value = value.ToVec4();
}

Color Material::GetColor(std::string_view name) const {
  return Color(GetVector(name));
}

void Material::SetVector(std::string_view name, const glm::vec4& value) {
  Slot(name, PropertyType::Vector).value = value;
}

glm::vec4 Material::GetVector(std::string_view name) const {
  const Property* p = Find(name);
  return p && (p->type == PropertyType::Color || p->type == PropertyType::Vector) ? p->value
                                                                                  : glm::vec4(0.0f);
}

void Material::SetTexture(std::string_view name, std::string texturePath) {
  Slot(name, PropertyType::Texture).texture = std::move(texturePath);
}

const std::string& Material::GetTexture(std::string_view name) const {
  const Property* p = Find(name);
  return p && p->type == PropertyType::Texture ? p->texture : NoTexture;
}

void Material::SetTextureOffset(std::string_view name, const glm::vec2& offset) {
  Property* p = FindMutable(name);
  // Slot would retype an existing property, so it is used only to create a missing one. Creation
  // raises the version twice, so compare versions for inequality, not for steps of one.
  if (!p) p = &Slot(name, PropertyType::Texture);
  p->textureOffset = offset;
  ++_version;
}

glm::vec2 Material::GetTextureOffset(std::string_view name) const {
  const Property* p = Find(name);
  return p ? p->textureOffset : glm::vec2(0.0f);
}

void Material::SetTextureScale(std::string_view name, const glm::vec2& scale) {
  Property* p = FindMutable(name);
  if (!p) p = &Slot(name, PropertyType::Texture);
  p->textureScale = scale;
  ++_version;
}

glm::vec2 Material::GetTextureScale(std::string_view name) const {
  const Property* p = Find(name);
  // Falls back to 1, not 0, so that a missing property means an unscaled texture.
  return p ? p->textureScale : glm::vec2(1.0f);
}

}  // namespace skyrend
