#pragma once
// Marks an object for the off-screen indicator: while the object is outside the view an arrow at the screen
// edge points to it; while inside, a box may frame it. Colour and which marks are wanted are per target.
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class OffScreenIndicatorTarget final : public Component {
 public:
  SKYREND_COMPONENT_NAME(OffScreenIndicatorTarget)

  const Color& TargetColor() const { return _color; }
  void SetTargetColor(const Color& color) { _color = color; }
  bool NeedBoxIndicator() const { return _needBoxIndicator; }
  void SetNeedBoxIndicator(bool need) { _needBoxIndicator = need; }
  bool NeedArrowIndicator() const { return _needArrowIndicator; }
  void SetNeedArrowIndicator(bool need) { _needArrowIndicator = need; }
  bool NeedDistanceText() const { return _needDistanceText; }
  void SetNeedDistanceText(bool need) { _needDistanceText = need; }

  static void Describe(TypeBuilder<OffScreenIndicatorTarget>& type);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  Color _color{1, 0, 0, 1};
  bool _needBoxIndicator = true;
  bool _needArrowIndicator = true;
  bool _needDistanceText = false;
};

}  // namespace skyrend
