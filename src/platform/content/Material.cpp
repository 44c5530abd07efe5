/*
 * Finds and changes a material's shader properties by name, and registers its fields together with
 * a check on the authored data. Colours and floats sit in separate lists searched from the front,
 * so a getter sees its own kind only and returns the caller's fallback on a miss. A setter
 * overwrites the first match or appends a new entry.
 */
#include "platform/content/Material.h"

#include <set>

namespace skyrend {

bool Material::HasProperty(std::string_view name) const {
  for (auto& c : _colors)
    if (c.name == name) return true;
  for (auto& f : _floats)
    if (f.name == name) return true;
  return false;
}

glm::vec4 Material::GetColor(std::string_view name, const glm::vec4& fallback) const {
  for (auto& c : _colors)
    if (c.name == name) return c.value;
  return fallback;
}

void Material::SetColor(std::string_view name, const glm::vec4& value) {
  for (auto& c : _colors)
    if (c.name == name) {
      c.value = value;
      return;
    }
  _colors.push_back({std::string(name), value});
}

float Material::GetFloat(std::string_view name, float fallback) const {
  for (auto& f : _floats)
    if (f.name == name) return f.value;
  return fallback;
}

void Material::SetFloat(std::string_view name, float value) {
  for (auto& f : _floats)
    if (f.name == name) {
      f.value = value;
      return;
    }
  _floats.push_back({std::string(name), value});
}

void Material::Describe(TypeBuilder<Material>& type) {
  type.Field("_shader", &Material::_shader)
      .Field("_colors", &Material::_colors)
      .Field("_floats", &Material::_floats)
      .Check([](const Material& m, CheckContext& c) {
        if (m._shader.empty()) c.Problem("_shader", "a material needs a shader name");
        // One set serves both lists, so a float that reuses a colour's name is reported too, at
        // the float's index.
        std::set<std::string> seen;
        // The later entry gets the message: with "_Color" at 0 and 2, the problem names
        // _colors[2].
        for (size_t i = 0; i < m._colors.size(); ++i)
          if (!seen.insert(m._colors[i].name).second)
            c.Problem(std::string("_colors[") + std::to_string(i) + "]", std::string("property '") + m._colors[i].name + "' is set twice");
        for (size_t i = 0; i < m._floats.size(); ++i)
          if (!seen.insert(m._floats[i].name).second)
            c.Problem(std::string("_floats[") + std::to_string(i) + "]", std::string("property '") + m._floats[i].name + "' is set twice");
      });
}

}  // namespace skyrend
