#pragma once
// A picture to draw: a texture asset and the part of it that is the picture (in 0..1 texture coordinates),
// with its size in pixels and, for panels, the borders that must not stretch. An empty sprite draws the
// graphic's plain colour.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace skyrend {

struct Sprite {
  std::string texture;                       // asset path, e.g. "sprites/coin.png"
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height
  glm::vec2 pixelSize{0.0f};
  // Nine-slice borders in texture pixels (left, bottom, right, top): the corners keep their size on screen
  // however the picture is stretched, the edges stretch one way and the middle both. All 0: stretched whole.
  glm::vec4 border{0.0f};

  bool IsEmpty() const { return texture.empty(); }
  bool operator==(const Sprite&) const = default;
};

}  // namespace skyrend
