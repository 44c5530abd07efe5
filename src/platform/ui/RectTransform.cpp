/*
 * Computes a UI element's size and place from its anchors, pivot and size delta. Sizes are never
 * stored except on a canvas-driven element: each request climbs through the parents until one is
 * canvas-driven or has no rectangle. Position lives in the object's local position, and the
 * anchored position is that minus the anchor point. The anchor point last used is remembered, so
 * when the layout shifts it, the element can be moved by the difference; changes here are passed
 * down to the children at once.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <typeinfo>

#include "platform/content/AccessorField.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace skyrend {

namespace {
bool Finite(const glm::vec2& v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

RectTransform* RectTransform::Of(const SceneObject& object) {
  // A type-identity test per component instead of a dynamic cast: layout asks this for every element of
  // every canvas each frame.
  for (const auto& c : object.Components()) {
    const Component& component = *c;
    // An exact type match is enough because the class is final.
    if (typeid(component) == typeid(RectTransform)) return static_cast<RectTransform*>(c.get());
  }
  return nullptr;
}

RectTransform* RectTransform::ParentRect() const {
  SceneObject* parent = Owner().Parent();
  return parent ? Of(*parent) : nullptr;
}

Canvas* RectTransform::RootCanvas() const {
  Canvas* found = nullptr;
  // Climbs to the top without stopping, so with nested canvases the outermost one wins.
  for (const SceneObject* o = &Owner(); o; o = o->Parent())
    if (auto* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

// Without a parent rectangle the size is zero, so the anchors add nothing and the element's size
// is its size delta alone.
glm::vec2 RectTransform::ParentSize() const {
  RectTransform* parent = ParentRect();
  return parent ? parent->Size() : glm::vec2(0.0f);
}

glm::vec2 RectTransform::ParentPivot() const {
  RectTransform* parent = ParentRect();
  return parent ? parent->_pivot : glm::vec2(0.5f);
}

glm::vec2 RectTransform::SizeIn(glm::vec2 parentSize) const {
  if (_canvasDriven) return _canvasSize;
  // In a parent 400 wide, anchors 0 to 1 with a size delta of -20 give 380; equal anchors give
  // just the size delta.
  return parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
}

glm::vec2 RectTransform::Size() const {
  return SizeIn(_canvasDriven ? glm::vec2(0.0f) : ParentSize());
}

UiRect RectTransform::Rect() const {
  glm::vec2 size = Size();
  return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference(glm::vec2 parentSize, glm::vec2 parentPivot) const {
  const glm::vec2 parentMin = -parentPivot * parentSize;
  const glm::vec2 anchor = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
  return parentMin + anchor * parentSize;
}

void RectTransform::Remember(glm::vec2 reference) {
  _reference = reference;
  _referenceParent = Owner().Parent();
  _hasReference = true;
}

glm::vec2 RectTransform::AnchoredPosition() const {
  if (_canvasDriven) return glm::vec2(0.0f);
  const glm::vec3& local = Owner().LocalPosition();
  return glm::vec2(local) - AnchorReference(ParentSize(), ParentPivot());
}

void RectTransform::SetAnchoredPosition(const glm::vec2& position) {
  if (_canvasDriven || !Finite(position)) return;
  const glm::vec2 reference = AnchorReference(ParentSize(), ParentPivot());
  const glm::vec3& local = Owner().LocalPosition();
  Owner().SetLocalPosition({reference + position, local.z});
  // Without this the next Reanchor would compare with an outdated anchor point and shift the
  // element a second time.
  Remember(reference);
}

void RectTransform::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
  if (!Finite(min) || !Finite(max)) return;
  // Read before the anchors change, since the anchored position is computed from them; writing it
  // back afterwards moves the element along with its new anchor point.
  const glm::vec2 kept = AnchoredPosition();
  _anchorMin = min;
  _anchorMax = max;
  SetAnchoredPosition(kept);
  ReanchorChildren();
}

void RectTransform::SetPivot(const glm::vec2& pivot) {
  if (!Finite(pivot)) return;
  const glm::vec2 kept = AnchoredPosition();
  _pivot = pivot;
  SetAnchoredPosition(kept);
  // Children measure their anchor points from this pivot, so they must follow even though the size
  // is the same.
  ReanchorChildren();
}

void RectTransform::SetSizeDelta(const glm::vec2& size) {
  // The element's own anchor point does not depend on its size, so only the children need to move.
  if (!Finite(size) || size == _sizeDelta) return;
  _sizeDelta = size;
  ReanchorChildren();
}

glm::vec2 RectTransform::Reanchor(glm::vec2 parentSize, glm::vec2 parentPivot) {
  if (!_canvasDriven) {
    const glm::vec2 reference = AnchorReference(parentSize, parentPivot);
    // A new parent means the local position was just measured against it (parenting keeps the world
    // placement); only a changed anchor point under the same parent moves the element.
    if (_hasReference && _referenceParent == Owner().Parent() && reference != _reference) {
      // If the parent grows from 400 to 500 wide around a centred pivot, an element anchored to
      // its right edge sees its anchor point go from 200 to 250 and moves 50 to the right.
      const glm::vec3& local = Owner().LocalPosition();
      Owner().SetLocalPosition({glm::vec2(local) + (reference - _reference), local.z});
    }
    Remember(reference);
  }
  return SizeIn(parentSize);
}

void RectTransform::ReanchorChildren() {
  const glm::vec2 size = Size();
  for (SceneObject* child : Owner().Children())
    if (RectTransform* rt = Of(*child)) {
      // The child is settled before its own children; those then take their size from it afresh. A
      // child without a rectangle is skipped together with everything below it.
      rt->Reanchor(size, _pivot);
      rt->ReanchorChildren();
    }
}

std::array<glm::vec2, 4> RectTransform::ScreenCorners() const {
  const UiRect r = Rect();
  const glm::mat4& m = Owner().LocalToWorld();
  auto at = [&](float x, float y) { return glm::vec2(m * glm::vec4(x, y, 0.0f, 1.0f)); };
  return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 point) const {
  return UiSystem::QuadContains(ScreenCorners(), point);
}

void RectTransform::OnCreate() {
  // Goes through the setter so that the anchor point is remembered too. With no authored position,
  // the first Reanchor only records it and moves nothing.
  if (_authoredAnchoredPosition) SetAnchoredPosition(*_authoredAnchoredPosition);
  _authoredAnchoredPosition.reset();
}

void RectTransform::Describe(TypeBuilder<RectTransform>& type) {
  type.Field("anchorMin", &RectTransform::_anchorMin)
      .Field("anchorMax", &RectTransform::_anchorMax)
      .Field("pivot", &RectTransform::_pivot)
      .Field("sizeDelta", &RectTransform::_sizeDelta);
  // Held until the element is created: before that it has no parent rectangle to be measured against.
  AccessorField(
      type, "anchoredPosition",
      [](const RectTransform& r) { return r._authoredAnchoredPosition.value_or(glm::vec2(0.0f)); },
      [](RectTransform& r, const glm::vec2& position) { r._authoredAnchoredPosition = position; },
      [](const RectTransform& from, RectTransform& to) {
        to._authoredAnchoredPosition = from._authoredAnchoredPosition;
      });
}

}  // namespace skyrend
