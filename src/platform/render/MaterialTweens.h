#pragma once
// Tweens of material values. A renderer's tweens work on its own material instance and die with the renderer;
// a shared material's die with the object or component named as their owner.
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/tween/Tween.h"

namespace skyrend {

class Material;
class Renderer;
class World;

struct MaterialTweens {
  // A property of the renderer's own material instance (made on first use).
  static Tween& RendererFloat(Renderer& renderer, std::string property, float end, float duration);
  static Tween& RendererColor(Renderer& renderer, std::string property, const Color& end, float duration);
  // Material properties by name; `owner` is the object or component whose destruction ends the tween.
  static Tween& MaterialFloat(World& world, std::shared_ptr<Material> material, std::string property,
                              float end, float duration, const void* owner);
  static Tween& MaterialColor(World& world, std::shared_ptr<Material> material, std::string property,
                              const Color& end, float duration, const void* owner);
};

}  // namespace skyrend
