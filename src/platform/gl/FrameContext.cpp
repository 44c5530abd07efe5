/*
 * Passes one frame's shared values to a lit program, and leaves texture unit 0 active for the
 * caller's own textures.
 */
#include "platform/gl/FrameContext.h"

#include <algorithm>

#include "platform/gl/GlShader.h"

namespace skyrend::gl {

void FrameContext::ApplyLighting(GlShader& shader) const {
  shader.Set("uViewProj", viewProj);
  shader.Set("uLightViewProj", lightViewProj);
  shader.Set("uSunDirection", sunDirection);
  shader.Set("uCameraPosition", cameraPosition);
  shader.Set("uFogColor", fogColor);
  shader.Set("uFogRange", fogRange);
  // The floor of 0.001 avoids dividing by zero when the range is empty; 100 to 300 gives 0.005.
  shader.Set("uFogScale", 1.0f / std::max(fogRange.y - fogRange.x, 0.001f));
  shader.Set("uTime", time);
  // Without a shadow map the program is told not to use one.
  shader.Set("uShadows", shadowMap ? 1 : 0);
  shader.Set("uShadowTexel", glm::vec2(shadowTexel));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap);
  shader.Set("uShadowMap", 1);
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace skyrend::gl
