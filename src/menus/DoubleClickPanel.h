#pragma once
// A panel that reports double clicks; single clicks and the third click of a series pass unnoticed.
#include "platform/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/PointerHandlers.h"

namespace skyrend {

class DoubleClickPanel final : public Behaviour, public IPointerClickHandler {
 public:
  SKYREND_COMPONENT_NAME(DoubleClickPanel)

  Event<> Clicked;

  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace skyrend
