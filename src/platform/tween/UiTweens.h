#pragma once
// Tweens of UI and material values. A component's tweens die with it; a material's die with the renderer
// or object named as their target.
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/tween/Tween.h"

namespace skyrend {

class CanvasGroup;
class Graphic;
class Material;
class RectTransform;
class Renderer;
class World;

struct UiTweens {
  static Tween& AnchorPos(RectTransform& rect, const glm::vec2& end, float duration);
  static Tween& SizeDelta(RectTransform& rect, const glm::vec2& end, float duration);
  static Tween& Fade(CanvasGroup& group, float endAlpha, float duration);
  static Tween& ColorTo(Graphic& graphic, const Color& end, float duration);
  static Tween& Fade(Graphic& graphic, float endAlpha, float duration);
  // Several blendable tweens on one graphic add their changes instead of fighting.
  static Tween& BlendableColor(Graphic& graphic, const Color& end, float duration);
  // A property of the renderer's own material instance (made on first use); dies with the renderer.
  static Tween& RendererFloat(Renderer& renderer, std::string property, float end, float duration);
  static Tween& RendererColor(Renderer& renderer, std::string property, const Color& end, float duration);
  // Material properties by name; `owner` is the object or component whose destruction ends the tween.
  static Tween& MaterialFloat(World& world, std::shared_ptr<Material> material, std::string property,
                              float end, float duration, const void* owner);
  static Tween& MaterialColor(World& world, std::shared_ptr<Material> material, std::string property,
                              const Color& end, float duration, const void* owner);
};

}  // namespace skyrend
