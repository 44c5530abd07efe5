#pragma once
// A push button: raises Clicked on a click while it is interactable.
#include "platform/Event.h"
#include "platform/ui/Selectable.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Button final : public Selectable, public IPointerClickHandler {
 public:
  SKYREND_COMPONENT_NAME(Button)

  Event<> Clicked;

  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace skyrend
