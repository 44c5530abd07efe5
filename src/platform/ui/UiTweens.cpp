/*
 * Builds tweens over UI components by giving the tween code a getter, a setter and an end value.
 * All but the blendable one go through HandleTween, with lambdas that capture nothing and receive
 * the component as an argument. The blendable one goes straight to the world's tweens and guards
 * the graphic's lifetime itself.
 */
#include "platform/ui/UiTweens.h"

#include "platform/scene/HandleTween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace skyrend {

Tween& UiTweens::AnchorPos(RectTransform& rect, const glm::vec2& end, float duration) {
  return HandleTween<glm::vec2>(
      rect, end, duration, [](RectTransform& r) { return r.AnchoredPosition(); },
      [](RectTransform& r, glm::vec2 v) { r.SetAnchoredPosition(v); });
}

Tween& UiTweens::SizeDelta(RectTransform& rect, const glm::vec2& end, float duration) {
  return HandleTween<glm::vec2>(
      rect, end, duration, [](RectTransform& r) { return r.SizeDelta(); },
      [](RectTransform& r, glm::vec2 v) { r.SetSizeDelta(v); });
}

Tween& UiTweens::Fade(CanvasGroup& group, float endAlpha, float duration) {
  return HandleTween<float>(
      group, endAlpha, duration, [](CanvasGroup& g) { return g.Alpha(); },
      [](CanvasGroup& g, float a) { g.SetAlpha(a); });
}

Tween& UiTweens::ColorTo(Graphic& graphic, const Color& end, float duration) {
  // The colour travels as four floats, so alpha moves together with red, green and blue.
  return HandleTween<glm::vec4>(
      graphic, end.ToVec4(), duration, [](Graphic& g) { return g.GetColor().ToVec4(); },
      [](Graphic& g, glm::vec4 v) { g.SetColor(Color(v)); });
}

Tween& UiTweens::Fade(Graphic& graphic, float endAlpha, float duration) {
  return HandleTween<float>(
      graphic, endAlpha, duration, [](Graphic& g) { return g.GetColor().a; },
      [](Graphic& g, float a) {
        // The colour is read afresh at each step and only alpha is replaced, so changes made
        // meanwhile to red, green and blue survive.
        Color c = g.GetColor();
        c.a = a;
        g.SetColor(c);
      });
}

Tween& UiTweens::BlendableColor(Graphic& graphic, const Color& end, float duration) {
  // The lambdas outlive this call, so they hold a handle; the link below tells the tween when the
  // graphic is gone.
  Handle<Graphic> h(&graphic);
  return graphic.GetWorld()
      .Tweens()
      .BlendableColor([h] { return h->GetColor().ToVec4(); }, [h](glm::vec4 v) { h->SetColor(Color(v)); },
                      end.ToVec4(), duration)
      .SetTarget(&graphic)
      .SetLink([h] { return static_cast<bool>(h); });
}

}  // namespace skyrend
