#pragma once
// A bar showing a value between its minimum and maximum (0 and 1 unless set): the fill rectangle stretches
// from the left to the value's fraction and the handle, if any, sits there. It only displays; moving it is
// up to code (a health bar easing towards the health left).
#include "platform/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class RectTransform;

class Slider final : public Component {
 public:
  SKYREND_COMPONENT_NAME(Slider)

  float Value() const { return _value; }
  // Clamped to [min, max]; non-finite values are ignored. Raises ValueChanged when the value changes.
  void SetValue(float value);
  float MinValue() const { return _min; }
  float MaxValue() const { return _max; }
  // Keeps min <= max and the value inside.
  void SetRange(float min, float max);
  // Where the value lies in the range, in [0, 1].
  float NormalizedValue() const;

  RectTransform* FillRect() const { return _fill.Get(); }
  void SetFillRect(RectTransform* fill);
  RectTransform* HandleRect() const { return _handle.Get(); }
  void SetHandleRect(RectTransform* handle);

  Event<float> ValueChanged;

  static void Describe(TypeBuilder<Slider>& type);

 protected:
  void OnCreate() override { UpdateVisuals(); }

 private:
  void UpdateVisuals();

  float _value = 0.0f;
  float _min = 0.0f;
  float _max = 1.0f;
  Handle<RectTransform> _fill;
  Handle<RectTransform> _handle;
};

}  // namespace skyrend
