#include "platform/ui/Button.h"

#include "platform/content/AccessorField.h"

namespace skyrend {

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) Clicked.Raise();
}

void Button::Describe(TypeBuilder<Button>& type) {
  // Tints are a SelectableTints record.
  type.Field("interactable", InteractableField())
      .Field("targetGraphic", TargetGraphicField())
      .Field("tints", TintsField());
}

}  // namespace skyrend
