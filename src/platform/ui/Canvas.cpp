/*
 * Works out a canvas's scale and fits its rectangle and object to the screen. ApplyScreen takes
 * the scale from ScaleFor and writes to the object only if the canvas is a root. The setters drop
 * values ScaleFor could not use, while Describe binds the fields directly and so checks their
 * ranges itself. Creation fits the canvas once, then registers it with the UI system until it is
 * destroyed.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/content/AccessorField.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"

namespace skyrend {

void Canvas::SetScaleFactor(float factor) {
  if (std::isfinite(factor) && factor > 0.0f) _scaleFactor = factor;
}

void Canvas::SetReferenceResolution(const glm::vec2& resolution) {
  // ScaleFor divides by both sides and takes logarithms, so one bad side rejects the whole pair.
  if (std::isfinite(resolution.x) && std::isfinite(resolution.y) && resolution.x > 0 && resolution.y > 0)
    _referenceResolution = resolution;
}

void Canvas::SetMatchWidthOrHeight(float match) {
  if (std::isfinite(match)) _match = std::clamp(match, 0.0f, 1.0f);
}

float Canvas::ScaleFor(glm::vec2 screenSize) const {
  if (_scaleMode == ScaleMode::ConstantPixelSize) return _scaleFactor;
  // A screen side below 1 counts as 1, which keeps the logarithm finite for a zero-sized screen.
  float byWidth = std::log2(std::max(screenSize.x, 1.0f) / _referenceResolution.x);
  float byHeight = std::log2(std::max(screenSize.y, 1.0f) / _referenceResolution.y);
  // With reference 1920x1080, screen 3840x1080 and match 0.5, byWidth is 1 and byHeight 0, giving
  // 2^0.5, about 1.41.
  return std::exp2(byWidth + (byHeight - byWidth) * _match);
}

bool Canvas::IsRootCanvas() const {
  for (const SceneObject* o = Owner().Parent(); o; o = o->Parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

RectTransform& Canvas::Rect() const {
  if (RectTransform* rt = RectTransform::Of(Owner())) return *rt;
  return *Owner().AddComponent<RectTransform>();
}

void Canvas::ApplyScreen(glm::vec2 screenSize) {
  RectTransform& rt = Rect();
  if (!IsRootCanvas()) {
    // Clears what an earlier pass set while this canvas was still a root.
    rt._canvasDriven = false;
    return;
  }
  const float scale = ScaleFor(screenSize);
  rt._canvasDriven = true;
  rt._pivot = glm::vec2(0.5f);
  rt._canvasSize = screenSize / scale;
  SceneObject& o = Owner();
  const glm::vec3 centre(screenSize * 0.5f, 0.0f);
  // Written only when different: an unchanged canvas keeps its children's cached placements.
  if (o.Position() != centre) o.SetPosition(centre);
  if (o.Rotation() != glm::quat(1, 0, 0, 0)) o.SetRotation(glm::quat(1, 0, 0, 0));
  // Dividing by the parent's scale makes the world scale come out as the canvas scale: scale 2
  // under a parent of 4 gives local 0.5. A zero parent axis takes the scale undivided.
  glm::vec3 parentScale = o.Parent() ? o.Parent()->LossyScale() : glm::vec3(1.0f);
  glm::vec3 local(parentScale.x != 0 ? scale / parentScale.x : scale,
                  parentScale.y != 0 ? scale / parentScale.y : scale,
                  parentScale.z != 0 ? scale / parentScale.z : scale);
  if (o.LocalScale() != local) o.SetLocalScale(local);
}

void Canvas::OnCreate() {
  Rect();
  if (auto* screen = GetWorld().FindSystem<Screen>()) ApplyScreen(screen->Size());
  if (auto* ui = GetWorld().FindSystem<UiSystem>()) ui->_canvases.Add(this);
}

void Canvas::OnDestroy() {
  if (auto* ui = GetWorld().FindSystem<UiSystem>()) ui->_canvases.Remove(this);
}

void Canvas::Describe(TypeBuilder<Canvas>& type) {
  type.Field("sortOrder", &Canvas::_sortOrder)
      .Field("scaleMode", &Canvas::_scaleMode)
      .Field("scaleFactor", &Canvas::_scaleFactor)
      .Field("referenceResolution", &Canvas::_referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::_match)
      .Check([](const Canvas& canvas, CheckContext& c) {
        // Written as a negated comparison so that NaN is reported too.
        if (!(canvas._scaleFactor > 0)) c.Problem("scaleFactor", "must be above 0");
        if (!(canvas._referenceResolution.x > 0 && canvas._referenceResolution.y > 0))
          c.Problem("referenceResolution", "both sides must be above 0");
        if (!(canvas._match >= 0 && canvas._match <= 1))
          c.Problem("matchWidthOrHeight", "must be from 0 to 1");
      });
}

}  // namespace skyrend
