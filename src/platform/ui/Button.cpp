#include "platform/ui/Button.h"

namespace skyrend {

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) Clicked.Raise();
}

}  // namespace skyrend
