#pragma once
// The GL state of a see-through pass drawn after the opaque scene (particles, trails and lines): blended with
// the pass's factors, depth-tested but not written, so what lies behind a puff still draws over it later,
// and both faces drawn, since a camera-facing quad or a ribbon has no back to cull. Going out of scope puts
// back the state every opaque pass expects: no blending, depth writes on, back faces culled.
#include "platform/gl/GlApi.h"

namespace skyrend::gl {

class BlendedPassState {
 public:
  BlendedPassState(GLenum sourceFactor, GLenum destinationFactor) {
    glEnable(GL_BLEND);
    glBlendFunc(sourceFactor, destinationFactor);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
  }
  ~BlendedPassState() {
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  BlendedPassState(const BlendedPassState&) = delete;
  BlendedPassState& operator=(const BlendedPassState&) = delete;
};

}  // namespace skyrend::gl
