#pragma once
// The names of the 32 object layers. Content names layers ("layer": "Monster", masks as name lists); code
// asks for a layer's number by its name.
#include <array>
#include <string>
#include <string_view>

namespace skyrend {

class LayerTable {
 public:
  static constexpr int Count = 32;
  LayerTable();

  // Names a layer; a layer keeps one name and a name one layer.
  void Define(int layer, std::string name);
  // The layer's number, or -1 when no layer has this name.
  int IndexOf(std::string_view name) const;
  // The layer's name, empty when unnamed.
  const std::string& NameOf(int layer) const;
  // "Default, Monster, Helicopter" for messages.
  std::string KnownNames() const;

 private:
  std::array<std::string, Count> _names;
};

}  // namespace skyrend
