/*
 * Clamps a group's alpha and links the group to the rectangle transform on its object, adding a
 * transform when there is none. Destruction undoes the link.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/content/AccessorField.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace skyrend {

void CanvasGroup::SetAlpha(float alpha) {
  if (std::isfinite(alpha)) _alpha = std::clamp(alpha, 0.0f, 1.0f);
}

void CanvasGroup::OnCreate() {
  RectTransform* rt = RectTransform::Of(Owner());
  if (!rt) rt = Owner().AddComponent<RectTransform>();
  // The first group on an object keeps the slot. OnDestroy compares before clearing, so destroying
  // a second group leaves the first one linked.
  if (!rt->_group) rt->_group = this;
}

void CanvasGroup::OnDestroy() {
  if (RectTransform* rt = RectTransform::Of(Owner()); rt && rt->_group == this) rt->_group = nullptr;
}

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& type) {
  type.Field("alpha", &CanvasGroup::_alpha)
      .Field("interactable", &CanvasGroup::_interactable)
      .Field("blocksRaycasts", &CanvasGroup::_blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::_ignoreParentGroups)
      .Check([](const CanvasGroup& g, CheckContext& c) {
        // The negated range also reports NaN, for which both comparisons are false.
        if (!(g._alpha >= 0 && g._alpha <= 1)) c.Problem("alpha", "must be from 0 to 1");
      });
}

}  // namespace skyrend
