#pragma once
// The pictures a text label can show inline with "<sprite=N>", by index. The game's set has the coin icon
// at index 0.
#include <memory>
#include <vector>

#include "platform/ui/Sprite.h"

namespace skyrend {

class TextSpriteSet {
 public:
  TextSpriteSet() = default;
  explicit TextSpriteSet(std::vector<Sprite> sprites) : _sprites(std::move(sprites)) {}

  // Null for an index the set does not have.
  const Sprite* Find(int index) const {
    return index >= 0 && static_cast<size_t>(index) < _sprites.size() ? &_sprites[static_cast<size_t>(index)]
                                                                      : nullptr;
  }
  int Count() const { return static_cast<int>(_sprites.size()); }

  // The game's default set: index 0 is the coin.
  static std::shared_ptr<const TextSpriteSet> GameDefault();

 private:
  std::vector<Sprite> _sprites;
};

}  // namespace skyrend
