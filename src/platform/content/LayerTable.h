#pragma once
// The names of the 32 object layers and which layers meet in physics. The content folder's project settings
// (ProjectSettings) fill it; content names layers ("layer": "Monster", masks as name lists) and the physics
// world takes its layer names and collision matrix from it.
#include <array>
#include <string>
#include <string_view>

#include "platform/scene/LayerBits.h"

namespace skyrend {

class LayerTable {
 public:
  static constexpr int Count = 32;
  // Only "Default" (layer 0) named; every pair of layers meets.
  LayerTable();

  // Names a layer; a layer keeps one name and a name one layer.
  void Define(int layer, std::string name);
  // The layer's number, or -1 when no layer has this name.
  int IndexOf(std::string_view name) const;
  // The layer's name, empty when unnamed.
  const std::string& NameOf(int layer) const;
  // "Default, Monster, Helicopter" for messages.
  std::string KnownNames() const;

  // Whether objects of the two layers collide (and a trigger of one sees the other); always both ways.
  void SetCollision(int a, int b, bool collide);
  bool Collides(int a, int b) const;
  // The layers that layer `a` meets.
  LayerBits CollisionMask(int a) const;

 private:
  std::array<std::string, Count> _names;
  std::array<LayerBits, Count> _meets;
};

}  // namespace skyrend
