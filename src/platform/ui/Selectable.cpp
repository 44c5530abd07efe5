/*
 * Tracks whether a control is pressed and tints its graphic to match. Pointer events set the
 * pressed flag, and ApplyTint turns it into a colour when the layout visits the control. OnCreate
 * and OnDestroy keep the rectangle transform's pointer to the control, through which the layout
 * finds it.
 */
#include "platform/ui/Selectable.h"

#include "platform/content/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace skyrend {

void Selectable::Describe(TypeBuilder<Selectable>& type) {
  type.Field("interactable", &Selectable::_interactable)
      .Field("targetGraphic", &Selectable::_target)
      .Field("tints", &Selectable::_tints);
}

// Walks from the object up to the root, so the nearest groups decide first. A group that ignores
// its parents ends the walk, and disabled groups are skipped.
bool Selectable::IsInteractable() const {
  if (!_interactable || !IsActiveAndEnabled()) return false;
  for (const SceneObject* o = &Owner(); o; o = o->Parent()) {
    RectTransform* rt = RectTransform::Of(*o);
    CanvasGroup* group = rt ? rt->GetCanvasGroup() : o->GetComponent<CanvasGroup>();
    if (!group || !group->IsActiveAndEnabled()) continue;
    if (!group->Interactable()) return false;
    if (group->IgnoreParentGroups()) break;
  }
  return true;
}

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* g = _target.Get()) return g;
  RectTransform* rt = RectTransform::Of(Owner());
  return rt ? rt->GetGraphic() : nullptr;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) _pressed = true;
}

void Selectable::OnPointerUp(PointerEventData&) {
  // Released without asking whether the control is interactable, since it may have been disabled
  // during the press.
  _pressed = false;
}

void Selectable::ApplyTint(bool groupsAllow) {
  Graphic* g = TargetGraphic();
  if (!g) return;
  const bool interactable = groupsAllow && _interactable;
  // Disabled wins over pressed, so a control switched off while held shows as disabled.
  g->SetTint(!interactable ? _tints.disabled : _pressed ? _tints.pressed : _tints.normal);
}

void Selectable::OnCreate() {
  RectTransform* rt = RectTransform::Of(Owner());
  if (!rt) rt = Owner().AddComponent<RectTransform>();
  // The first control on the object keeps the slot; OnDestroy clears it only for its holder.
  if (!rt->_selectable) rt->_selectable = this;
}

void Selectable::OnDisable() {
  _pressed = false;
}

void Selectable::OnDestroy() {
  if (RectTransform* rt = RectTransform::Of(Owner()); rt && rt->_selectable == this)
    rt->_selectable = nullptr;
}

}  // namespace skyrend
