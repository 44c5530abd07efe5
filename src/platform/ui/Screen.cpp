/*
 * Keeps the screen at least 1 by 1 pixel and the safe area inside it, clipping an explicitly set
 * area again when the size changes.
 */
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/World.h"

namespace skyrend {

Screen::Screen(World& world, int width, int height) : _world(world), _width(1), _height(1) {
  SetSize(width, height);
}

Screen::~Screen() {}

void Screen::SetSize(int width, int height) {
  _width = std::max(1, width);
  _height = std::max(1, height);
  if (_safeAreaSet)
    SetSafeArea(_safeArea);
  else
    _safeArea = {0, 0, static_cast<float>(_width), static_cast<float>(_height)};
}

// Non-finite numbers count as 0. The far edges are clamped no lower than the near ones, so no size
// is negative: x -10 with width 100 gives x 0, width 90.
void Screen::SetSafeArea(const UiRect& area) {
  auto finite = [](float v) { return std::isfinite(v) ? v : 0.0f; };
  const float x = finite(area.x), y = finite(area.y);
  const float x0 = std::clamp(x, 0.0f, static_cast<float>(_width));
  const float y0 = std::clamp(y, 0.0f, static_cast<float>(_height));
  const float x1 = std::clamp(x + finite(area.width), x0, static_cast<float>(_width));
  const float y1 = std::clamp(y + finite(area.height), y0, static_cast<float>(_height));
  _safeArea = {x0, y0, x1 - x0, y1 - y0};
  _safeAreaSet = true;
}

}  // namespace skyrend
