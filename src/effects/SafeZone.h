#pragma once
// Fits its panel to the part of the screen that no notch or rounded corner covers, once, when it is made.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRect.h"

namespace skyrend {

class SafeZone : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(SafeZone)

 protected:
  void OnCreate() override;

 private:
  void ApplySafeArea(const UiRect& area);

  Handle<RectTransform> _transform;
  UiRect _lastSafeArea;
};

}  // namespace skyrend
