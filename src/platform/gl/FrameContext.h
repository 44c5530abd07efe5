#pragma once
// What every pass of one camera's frame needs to know: the camera's matrices, the sun and its shadow map,
// the haze, the time, and the counter of draw calls.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/gl/GlApi.h"

namespace skyrend::gl {

class GlShader;

struct FrameContext {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::mat4 viewProj{1.0f};
  glm::vec3 cameraPosition{0.0f};
  glm::vec3 cameraRight{1, 0, 0};
  glm::vec3 cameraUp{0, 1, 0};
  glm::vec3 cameraForward{0, 0, 1};
  glm::vec2 viewport{1.0f};
  glm::vec3 sunDirection{0, 1, 0};  // towards the sun
  glm::mat4 lightViewProj{1.0f};
  GLuint shadowMap = 0;
  float shadowTexel = 0;
  glm::vec3 fogColor{0.7f};
  glm::vec2 fogRange{100.0f, 300.0f};
  float time = 0;
  int* drawCalls = nullptr;

  void CountDraw() const {
    if (drawCalls) ++*drawCalls;
  }
  // Sets the camera, sun, shadow and haze uniforms of a lit program (the shadow map on texture unit 1).
  void ApplyLighting(GlShader& shader) const;
};

}  // namespace skyrend::gl
