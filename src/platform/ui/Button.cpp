/*
 * Raises Clicked for a pointer click, dropping clicks while not interactable.
 */
#include "platform/ui/Button.h"

#include "platform/content/AccessorField.h"

namespace skyrend {

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) Clicked.Raise();
}

}  // namespace skyrend
