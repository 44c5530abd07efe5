/*
 * Turns a pointer click whose count is exactly 2 into Clicked.
 */
#include "menus/DoubleClickPanel.h"

#include "platform/ui/PointerEventData.h"

namespace skyrend {

void DoubleClickPanel::OnPointerClick(PointerEventData& data) {
  if (data.clickCount == 2) Clicked.Raise();
}

}  // namespace skyrend
