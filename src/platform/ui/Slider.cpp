/*
 * Keeps a value inside a range and shows it by moving the anchors of the fill and handle
 * rectangles. Each setter updates the rectangles before raising ValueChanged, so listeners see
 * them already in place.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/content/AccessorField.h"
#include "platform/ui/RectTransform.h"

namespace skyrend {

void Slider::SetValue(float value) {
  if (!std::isfinite(value)) return;
  value = std::clamp(value, _min, _max);
  if (value == _value) return;
  _value = value;
  UpdateVisuals();
  ValueChanged.Raise(_value);
}

// Bounds given in reverse are swapped. The rectangles are updated even if the value stays, since
// its fraction of the range may have changed.
void Slider::SetRange(float min, float max) {
  if (!std::isfinite(min) || !std::isfinite(max)) return;
  _min = std::min(min, max);
  _max = std::max(min, max);
  float kept = _value;
  _value = std::clamp(_value, _min, _max);
  UpdateVisuals();
  if (kept != _value) ValueChanged.Raise(_value);
}

float Slider::NormalizedValue() const {
  // An empty range would divide by zero, so it counts as 0.
  return _max > _min ? (_value - _min) / (_max - _min) : 0.0f;
}

void Slider::SetFillRect(RectTransform* fill) {
  _fill = fill;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
  _handle = handle;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  // With a range of 0 to 200 and a value of 50, t is 0.25: the fill spans 0 to 0.25 of its
  // parent's width and the handle's anchors both sit at 0.25. Vertical anchors are kept.
  const float t = NormalizedValue();
  if (RectTransform* fill = _fill.Get())
    fill->SetAnchors({0.0f, fill->AnchorMin().y}, {t, fill->AnchorMax().y});
  if (RectTransform* handle = _handle.Get())
    handle->SetAnchors({t, handle->AnchorMin().y}, {t, handle->AnchorMax().y});
}

void Slider::Describe(TypeBuilder<Slider>& type) {
  type.Field("value", &Slider::_value)
      .Field("minValue", &Slider::_min)
      .Field("maxValue", &Slider::_max)
      .Field("fillRect", &Slider::_fill)
      .Field("handleRect", &Slider::_handle)
      .Check([](const Slider& s, CheckContext& c) {
        // The value is checked only against a range that is in order.
        if (s._min > s._max)
          c.Problem("minValue", "must not be above maxValue");
        else if (s._value < s._min || s._value > s._max)
          c.Problem("value", "must lie from minValue to maxValue");
      });
}

}  // namespace skyrend
