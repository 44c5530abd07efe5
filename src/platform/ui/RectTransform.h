#pragma once
// The screen rectangle of a UI element, laid out against its parent's rectangle the familiar way: anchors
// (fractions of the parent's rectangle), a pivot (a fraction of this rectangle), the anchored position (the
// pivot's offset from the anchor point) and the size delta (the size beyond the anchors' span).
//
// The object's transform stays the one truth for placement: the anchored position is read from and written
// to the object's local position, so moving, tweening or parenting the object like any other works, and
// on a screen-space canvas the object's world position is its place on screen in pixels. When the parent's
// rectangle changes (a resized screen or parent, changed anchors or pivot) the element moves with its
// anchors, keeping its anchored position. An anchored position authored in content is applied when the
// element is created (its parents' rectangles exist by then); it takes the place of the x and y the object's
// transform holds.
#include <array>
#include <glm/vec2.hpp>
#include <optional>

#include "platform/scene/Component.h"
#include "platform/ui/UiRect.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class SceneObject;
class Graphic;
class CanvasGroup;
class Selectable;
class Canvas;

class RectTransform final : public Component {
 public:
  SKYREND_COMPONENT_NAME(RectTransform)

  // The rectangle transform of an object, or null; cheaper than GetComponent.
  static RectTransform* Of(const SceneObject& object);

  const glm::vec2& AnchorMin() const { return _anchorMin; }
  const glm::vec2& AnchorMax() const { return _anchorMax; }
  void SetAnchorMin(const glm::vec2& anchor) { SetAnchors(anchor, _anchorMax); }
  void SetAnchorMax(const glm::vec2& anchor) { SetAnchors(_anchorMin, anchor); }
  void SetAnchors(const glm::vec2& min, const glm::vec2& max);
  const glm::vec2& Pivot() const { return _pivot; }
  void SetPivot(const glm::vec2& pivot);
  glm::vec2 AnchoredPosition() const;
  void SetAnchoredPosition(const glm::vec2& position);
  const glm::vec2& SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(const glm::vec2& size);

  // Width and height in the canvas's units.
  glm::vec2 Size() const;
  // Relative to the pivot, in the object's local units.
  UiRect Rect() const;
  // Bottom-left, top-left, top-right, bottom-right, in screen pixels as the object is placed now.
  std::array<glm::vec2, 4> ScreenCorners() const;
  // Edges included.
  bool ContainsScreenPoint(glm::vec2 point) const;
  // The parent object's rectangle transform, or null.
  RectTransform* ParentRect() const;
  // The root canvas this element is laid out on, or null.
  Canvas* RootCanvas() const;

  Graphic* GetGraphic() const { return _graphic; }
  CanvasGroup* GetCanvasGroup() const { return _group; }
  Selectable* GetSelectable() const { return _selectable; }

  static void Describe(TypeBuilder<RectTransform>& type);

 protected:
  void OnCreate() override;

 private:
  friend class Canvas;
  friend class UiSystem;
  friend class Graphic;
  friend class CanvasGroup;
  friend class Selectable;

  glm::vec2 ParentSize() const;
  glm::vec2 ParentPivot() const;
  glm::vec2 SizeIn(glm::vec2 parentSize) const;
  glm::vec2 AnchorReference(glm::vec2 parentSize, glm::vec2 parentPivot) const;
  // Keeps the anchored position against the parent's present rectangle; returns this element's size.
  glm::vec2 Reanchor(glm::vec2 parentSize, glm::vec2 parentPivot);
  void ReanchorChildren();
  void Remember(glm::vec2 reference);

  glm::vec2 _anchorMin{0.5f, 0.5f};
  glm::vec2 _anchorMax{0.5f, 0.5f};
  glm::vec2 _pivot{0.5f, 0.5f};
  glm::vec2 _sizeDelta{100.0f, 100.0f};
  std::optional<glm::vec2> _authoredAnchoredPosition;
  // The anchor point the local position was last measured from, and against which parent.
  glm::vec2 _reference{0.0f};
  const SceneObject* _referenceParent = nullptr;
  bool _hasReference = false;
  // Set by the Canvas on its own object: the canvas decides this rectangle.
  bool _canvasDriven = false;
  glm::vec2 _canvasSize{0.0f};

  Graphic* _graphic = nullptr;
  CanvasGroup* _group = nullptr;
  Selectable* _selectable = nullptr;
};

}  // namespace skyrend
