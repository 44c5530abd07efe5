#pragma once
// A push button: raises Clicked on a click while it is interactable.
#include "platform/Event.h"
#include "platform/ui/Selectable.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Button final : public Selectable, public IPointerClickHandler {
 public:
  const char* TypeName() const override { return "Button"; }

  Event<> Clicked;

  void OnPointerClick(PointerEventData& data) override;

  static void Describe(TypeBuilder<Button>& type);
};

}  // namespace skyrend
