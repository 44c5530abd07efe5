#pragma once
// Scrolls the texture of its line along the line at a constant rate.
#include "platform/render/LineRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class LineMaterialMainTilingOffsetAnimation : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(LineMaterialMainTilingOffsetAnimation)
  static void Describe(TypeBuilder<LineMaterialMainTilingOffsetAnimation>& type);

 protected:
  void OnCreate() override;
  void OnFrame(float dt) override;

 private:
  float _speed = 0.5f;

  Handle<LineRenderer> _renderer;
};

}  // namespace skyrend
