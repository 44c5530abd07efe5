/*
 * Builds the default set: a single coin picture covering its whole texture, 64 pixels square.
 */
#include "platform/ui/TextSpriteSet.h"

namespace skyrend {

std::shared_ptr<const TextSpriteSet> TextSpriteSet::GameDefault() {
  Sprite coin;
  coin.texture = "sprites/coin.png";
  coin.pixelSize = {64.0f, 64.0f};
  return std::make_shared<const TextSpriteSet>(std::vector<Sprite>{coin});
}

}  // namespace skyrend
