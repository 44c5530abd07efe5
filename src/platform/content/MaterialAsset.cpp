/*
 * Stores an authored material's shader properties as two short lists, one of colours and one of
 * floats, and answers lookups by linear search. Setters replace the first entry of that name or
 * append one, so they add no duplicates; authored lists can hold them, which is why Describe
 * attaches a check beside the three fields.
 */
#include "platform/content/MaterialAsset.h"

#include <set>

namespace skyrend {

bool MaterialAsset::HasProperty(std::string_view name) const {
  for (auto& c : _colors)
    if (c.name == name) return true;
  for (auto& f : _floats)
    if (f.name == name) return true;
  return false;
}

// A name that exists only as a float counts as a miss here and gives the fallback, although
// HasProperty reports true for it.
Color MaterialAsset::GetColor(std::string_view name, const Color& fallback) const {
  for (auto& c : _colors)
    if (c.name == name) return c.value;
  return fallback;
}

void MaterialAsset::SetColor(std::string_view name, const Color& value) {
  for (auto& c : _colors)
    if (c.name == name) {
      c.value = value;
      return;
    }
  _colors.push_back({std::string(name), value});
}

float MaterialAsset::GetFloat(std::string_view name, float fallback) const {
  for (auto& f : _floats)
    if (f.name == name) return f.value;
  return fallback;
}

void MaterialAsset::SetFloat(std::string_view name, float value) {
  for (auto& f : _floats)
    if (f.name == name) {
      f.value = value;
      return;
    }
  _floats.push_back({std::string(name), value});
}

void MaterialAsset::Describe(TypeBuilder<MaterialAsset>& type) {
  type.Field("_shader", &MaterialAsset::_shader)
      .Field("_colors", &MaterialAsset::_colors)
      .Field("_floats", &MaterialAsset::_floats)
      .Check([](const MaterialAsset& m, CheckContext& c) {
        if (m._shader.empty()) c.Problem("_shader", "a material needs a shader name");
        // Shared by both loops, so names must be unique across colours and floats together.
        // "_Radius" as a colour and again as the first float is reported at _floats[0].
        std::set<std::string> seen;
        for (size_t i = 0; i < m._colors.size(); ++i)
          if (!seen.insert(m._colors[i].name).second)
            c.Problem(std::string("_colors[") + std::to_string(i) + "]",
                      std::string("property '") + m._colors[i].name + "' is set twice");
        for (size_t i = 0; i < m._floats.size(); ++i)
          if (!seen.insert(m._floats[i].name).second)
            c.Problem(std::string("_floats[") + std::to_string(i) + "]",
                      std::string("property '") + m._floats[i].name + "' is set twice");
      });
}

}  // namespace skyrend
