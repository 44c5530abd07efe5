/*
 * Builds tweens whose getters and setters read and write UI components, renderer material
 * properties and shared materials. Component tweens hold a handle to their component, use its
 * address as target key and carry a link that tells whether it still exists. Most of them go
 * through Make, which adds these three parts to a plain tween from the world's manager. Material
 * tweens share ownership of the material instead and take their target from the caller.
 */
#include "platform/tween/UiTweens.h"

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace skyrend {

namespace {
// Get and Set receive the component by reference, so callers write plain accessors and the handle
// is resolved afresh on every read and write.
template <class C, class T, class Get, class Set>
Tween& Make(C& component, T end, float duration, Get get, Set set) {
  // Captured by value in all three lambdas, which outlive this call; a raw reference would dangle
  // once the component is destroyed.
  Handle<C> h(&component);
  return component.GetWorld()
      .Tweens()
      .template To<T>([h, get]() { return get(h.Ref()); }, [h, set](T v) { set(h.Ref(), v); }, end, duration)
      .SetTarget(&component)
      .SetLink([h] { return static_cast<bool>(h); });
}
}  // namespace

Tween& UiTweens::AnchorPos(RectTransform& rect, const glm::vec2& end, float duration) {
  return Make<RectTransform, glm::vec2>(
      rect, end, duration, [](RectTransform& r) { return r.AnchoredPosition(); },
      [](RectTransform& r, glm::vec2 v) { r.SetAnchoredPosition(v); });
}

Tween& UiTweens::SizeDelta(RectTransform& rect, const glm::vec2& end, float duration) {
  return Make<RectTransform, glm::vec2>(
      rect, end, duration, [](RectTransform& r) { return r.SizeDelta(); },
      [](RectTransform& r, glm::vec2 v) { r.SetSizeDelta(v); });
}

Tween& UiTweens::Fade(CanvasGroup& group, float endAlpha, float duration) {
  return Make<CanvasGroup, float>(
      group, endAlpha, duration, [](CanvasGroup& g) { return g.Alpha(); },
      [](CanvasGroup& g, float a) { g.SetAlpha(a); });
}

// The colour travels as a vec4, one of the types a tween accepts, so red, green, blue and alpha
// all move together.
Tween& UiTweens::ColorTo(Graphic& graphic, const Color& end, float duration) {
  return Make<Graphic, glm::vec4>(
      graphic, end.ToVec4(), duration, [](Graphic& g) { return g.GetColor().ToVec4(); },
      [](Graphic& g, glm::vec4 v) { g.SetColor(Color(v)); });
}

Tween& UiTweens::Fade(Graphic& graphic, float endAlpha, float duration) {
  return Make<Graphic, float>(
      graphic, endAlpha, duration, [](Graphic& g) { return g.GetColor().a; },
      [](Graphic& g, float a) {
        // The colour is read again on each write and only alpha is replaced, so a change to red,
        // green or blue made during the fade is kept.
        Color c = g.GetColor();
        c.a = a;
        g.SetColor(c);
      });
}

// Make always creates a plain tween, so the handle, target and link are set up here by hand around
// the manager's blendable one.
Tween& UiTweens::BlendableColor(Graphic& graphic, const Color& end, float duration) {
  Handle<Graphic> h(&graphic);
  return graphic.GetWorld()
      .Tweens()
      .BlendableColor([h] { return h->GetColor().ToVec4(); }, [h](glm::vec4 v) { h->SetColor(Color(v)); },
                      end.ToVec4(), duration)
      .SetTarget(&graphic)
      .SetLink([h] { return static_cast<bool>(h); });
}

// Both lambdas keep their own copy of the property name, and the material instance is asked for on
// each access rather than held.
Tween& UiTweens::RendererFloat(Renderer& renderer, std::string property, float end, float duration) {
  return Make<Renderer, float>(
      renderer, end, duration, [property](Renderer& r) { return r.MaterialInstance().GetFloat(property); },
      [property](Renderer& r, float v) { r.MaterialInstance().SetFloat(property, v); });
}

Tween& UiTweens::RendererColor(Renderer& renderer, std::string property, const Color& end, float duration) {
  return Make<Renderer, glm::vec4>(
      renderer, end.ToVec4(), duration,
      [property](Renderer& r) { return r.MaterialInstance().GetColor(property).ToVec4(); },
      [property](Renderer& r, glm::vec4 v) { r.MaterialInstance().SetColor(property, Color(v)); });
}

// The captured shared pointers keep the material alive until the tween's accessors are dropped.
// There is no link here: killing by target works through the owner key, which is stored as an
// address and not used to reach the object.
Tween& UiTweens::MaterialFloat(World& world, std::shared_ptr<Material> material, std::string property,
                               float end, float duration, const void* owner) {
  return world.Tweens()
      .To<float>([material, property] { return material->GetFloat(property); },
                 [material, property](float v) { material->SetFloat(property, v); }, end, duration)
      .SetTarget(owner);
}

// Follows the same ownership rules as MaterialFloat, converting between Color and vec4 on each
// read and write.
Tween& UiTweens::MaterialColor(World& world, std::shared_ptr<Material> material, std::string property,
                               const Color& end, float duration, const void* owner) {
  return world.Tweens()
      .To<glm::vec4>([material, property] { return material->GetColor(property).ToVec4(); },
                     [material, property](glm::vec4 v) { material->SetColor(property, Color(v)); },
                     end.ToVec4(), duration)
      .SetTarget(owner);
}

}  // namespace skyrend
