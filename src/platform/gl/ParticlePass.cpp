/*
 * Flattens the particles of the active effects into one float array on the CPU, uploads it and
 * draws it as instanced quads. The constructor fixes a layout of eight floats per particle, and
 * Draw must fill its records in that same order. The vertex array keeps pointing at one buffer,
 * whose storage Draw replaces whenever there is something to show.
 */
#include "platform/gl/ParticlePass.h"

#include "platform/gl/BlendedPassState.h"
#include "platform/gl/FrameContext.h"
#include "platform/gl/ShaderSources.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneObject.h"

namespace skyrend::gl {

ParticlePass::ParticlePass() {
  _shader.Build("Particles", shaders::ParticleVertex, shaders::ParticleFragment);
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_buffer);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  for (GLuint a = 0; a < 2; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                          reinterpret_cast<void*>(a * 4 * sizeof(float)));
    // The divisor moves both attributes on once per instance, so the four strip corners share one
    // particle's record and the shader has to tell them apart without an attribute.
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
}

ParticlePass::~ParticlePass() {
  glDeleteVertexArrays(1, &_vao);
  glDeleteBuffers(1, &_buffer);
}

void ParticlePass::Draw(const RenderSystem& renders, const FrameContext& frame) {
  _data.clear();
  for (ParticleEffect* effect : renders.ParticleEffects()) {
    if (!effect->IsActiveAndEnabled() || effect->ParticleCount() == 0) continue;
    const bool local = effect->GetSettings().simulationSpace == ParticleEffect::SimulationSpace::Local;
    const glm::mat4& toWorld = effect->Owner().LocalToWorld();
    for (const ParticleEffect::Particle& p : effect->Particles()) {
      const glm::vec3 at = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
      const Color c = effect->ColorOf(p);
      _data.insert(_data.end(), {at.x, at.y, at.z, effect->SizeOf(p), c.r, c.g, c.b, c.a});
    }
  }
  // Set before the early return, so that LastCount gives 0 when nothing is alive; 24 floats make 3
  // particles.
  _lastCount = static_cast<int>(_data.size() / 8);
  if (_lastCount == 0) return;
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  const size_t bytes = _data.size() * sizeof(float);
  // With room for 10 particles (320 bytes), an eleventh needs 352 and the capacity goes to 640, so
  // slow growth seldom changes the size.
  if (bytes > _capacity) _capacity = std::max(bytes, _capacity * 2);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _data.data());
  _shader.Use();
  _shader.Set("uViewProj", frame.viewProj);
  _shader.Set("uCameraRight", frame.cameraRight);
  _shader.Set("uCameraUp", frame.cameraUp);
  glBindVertexArray(_vao);
  {
    // Premultiplied colours: a puff adds its light and covers by its alpha.
    BlendedPassState blended(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, _lastCount);
    frame.CountDraw();
  }
  glBindVertexArray(0);
}

}  // namespace skyrend::gl
