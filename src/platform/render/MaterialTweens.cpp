/*
 * Builds tweens whose getters and setters look a material property up by name at the time they
 * run. The renderer versions go through HandleTween and fetch MaterialInstance() inside each
 * callback, while the material versions go to the world's tweens and name their owner with
 * SetTarget. Colours travel as glm::vec4 and become Color again only when written.
 */
#include "platform/render/MaterialTweens.h"

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/HandleTween.h"

namespace skyrend {

Tween& MaterialTweens::RendererFloat(Renderer& renderer, std::string property, float end, float duration) {
  // The callbacks outlive this call, so they capture the name by value.
  return HandleTween<float>(
      renderer, end, duration, [property](Renderer& r) { return r.MaterialInstance().GetFloat(property); },
      [property](Renderer& r, float v) { r.MaterialInstance().SetFloat(property, v); });
}

Tween& MaterialTweens::RendererColor(Renderer& renderer, std::string property, const Color& end,
                                     float duration) {
  return HandleTween<glm::vec4>(
      renderer, end.ToVec4(), duration,
      [property](Renderer& r) { return r.MaterialInstance().GetColor(property).ToVec4(); },
      [property](Renderer& r, glm::vec4 v) { r.MaterialInstance().SetColor(property, Color(v)); });
}

Tween& MaterialTweens::MaterialFloat(World& world, std::shared_ptr<Material> material, std::string property,
                                     float end, float duration, const void* owner) {
  // Both callbacks hold the shared_ptr, keeping the material alive as long as they exist; the
  // owner is passed on only as a raw pointer.
  return world.Tweens()
      .To<float>([material, property] { return material->GetFloat(property); },
                 [material, property](float v) { material->SetFloat(property, v); }, end, duration)
      .SetTarget(owner);
}

Tween& MaterialTweens::MaterialColor(World& world, std::shared_ptr<Material> material, std::string property,
                                     const Color& end, float duration, const void* owner) {
  return world.Tweens()
      .To<glm::vec4>([material, property] { return material->GetColor(property).ToVec4(); },
                     [material, property](glm::vec4 v) { material->SetColor(property, Color(v)); },
                     end.ToVec4(), duration)
      .SetTarget(owner);
}

}  // namespace skyrend
