#include "platform/ui/Graphic.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace skyrend {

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
