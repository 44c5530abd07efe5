/*
 * Ties a drawable to the rectangle transform on its object: Rect finds or adds the transform,
 * creation claims its graphic slot if that is empty, and destruction clears the slot only when
 * this graphic holds it.
 */
#include "platform/ui/Graphic.h"

#include "platform/content/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace skyrend {

void Graphic::Describe(TypeBuilder<Graphic>& type) {
  type.Field("color", &Graphic::_color)
      .Field("raycastTarget", &Graphic::_raycastTarget)
      .Field("maskable", &Graphic::_maskable);
}

RectTransform& Graphic::Rect() const {
  if (RectTransform* rt = RectTransform::Of(Owner())) return *rt;
  return *Owner().AddComponent<RectTransform>();
}

void Graphic::OnCreate() {
  RectTransform& rt = Rect();
  if (!rt._graphic) rt._graphic = this;
}

void Graphic::OnDestroy() {
  if (RectTransform* rt = RectTransform::Of(Owner()); rt && rt->_graphic == this) rt->_graphic = nullptr;
}

}  // namespace skyrend
