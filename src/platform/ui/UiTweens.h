#pragma once
// Tweens of UI values; each dies with its component.
#include <glm/vec2.hpp>

#include "platform/math/Color.h"
#include "platform/tween/Tween.h"

namespace skyrend {

class CanvasGroup;
class Graphic;
class RectTransform;

struct UiTweens {
  static Tween& AnchorPos(RectTransform& rect, const glm::vec2& end, float duration);
  static Tween& SizeDelta(RectTransform& rect, const glm::vec2& end, float duration);
  static Tween& Fade(CanvasGroup& group, float endAlpha, float duration);
  static Tween& ColorTo(Graphic& graphic, const Color& end, float duration);
  static Tween& Fade(Graphic& graphic, float endAlpha, float duration);
  // Several blendable tweens on one graphic add their changes instead of fighting.
  static Tween& BlendableColor(Graphic& graphic, const Color& end, float duration);
};

}  // namespace skyrend
