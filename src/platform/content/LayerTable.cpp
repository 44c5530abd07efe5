/*
 * Keeps layer names and collision masks in two arrays, both indexed by layer number. SetCollision
 * updates the masks of both layers, which is what lets Collides look at one side only. The setters
 * throw for a layer outside 0-31, while a query by number gives an empty or false result.
 */
#include "platform/content/LayerTable.h"

#include "platform/Errors.h"

namespace skyrend {

LayerTable::LayerTable() {
  _names[0] = "Default";
  _meets.fill(AllLayers);
}

void LayerTable::Define(int layer, std::string name) {
  if (layer < 0 || layer >= Count) throw ArgumentOutOfRangeError("layer", "layers are 0-31");
  if (name.empty()) throw ArgumentError("name", "a layer name cannot be empty");
  int other = IndexOf(name);
  // Defining a layer again under its current name passes.
  if (other >= 0 && other != layer)
    throw ArgumentError("name", std::string("layer name '") + name + "' is taken");
  _names[static_cast<size_t>(layer)] = std::move(name);
}

int LayerTable::IndexOf(std::string_view name) const {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < Count; ++i)
    if (_names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& LayerTable::NameOf(int layer) const {
  // Static because the caller gets a reference that must outlive the call.
  static const std::string none;
  if (layer < 0 || layer >= Count) return none;
  return _names[static_cast<size_t>(layer)];
}

std::string LayerTable::KnownNames() const {
  std::string out;
  for (auto& n : _names) {
    if (n.empty()) continue;
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}

void LayerTable::SetCollision(int a, int b, bool collide) {
  if (a < 0 || a >= Count) throw ArgumentOutOfRangeError("a", "layers are 0-31");
  if (b < 0 || b >= Count) throw ArgumentOutOfRangeError("b", "layers are 0-31");
  auto& ma = _meets[static_cast<size_t>(a)];
  auto& mb = _meets[static_cast<size_t>(b)];
  if (collide) {
    ma |= LayerBit(b);
    mb |= LayerBit(a);
  } else {
    ma &= LayerBits{~LayerBit(b).value};
    mb &= LayerBits{~LayerBit(a).value};
  }
}

bool LayerTable::Collides(int a, int b) const {
  return CollisionMask(a).Contains(b);
}

LayerBits LayerTable::CollisionMask(int a) const {
  if (a < 0 || a >= Count) return LayerBits{};
  return _meets[static_cast<size_t>(a)];
}

}  // namespace skyrend
