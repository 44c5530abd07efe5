/*
 * Finds the line's renderer once, then sets the texture offset each frame from the world's clock
 * instead of adding up steps, so the scroll position does not depend on the frame rate.
 */
#include "effects/LineMaterialMainTilingOffsetAnimation.h"

#include "platform/content/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace skyrend {

void LineMaterialMainTilingOffsetAnimation::OnCreate() {
  _renderer = Owner().GetComponent<LineRenderer>();
}

// At the default _speed of 0.5, a time of 10 s gives an x offset of 5. The product is taken in
// double and narrowed last.
void LineMaterialMainTilingOffsetAnimation::OnFrame(float) {
  // Its own material instance: lines that share the material keep their texture still.
  if (LineRenderer* renderer = _renderer.Get())
    renderer->MaterialInstance().SetMainTextureOffset(
        {static_cast<float>(static_cast<double>(_speed) * GetWorld().Time().time), 0.0f});
}

void LineMaterialMainTilingOffsetAnimation::Describe(
    TypeBuilder<LineMaterialMainTilingOffsetAnimation>& type) {
  type.Field("_speed", &LineMaterialMainTilingOffsetAnimation::_speed);
}

}  // namespace skyrend
