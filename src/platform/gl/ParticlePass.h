#pragma once
// Particle effects as soft round billboards facing the camera, all effects in one instanced draw call.
// Particles of an effect simulated in local space follow its object.
#include <vector>

#include "platform/gl/GlShader.h"

namespace skyrend {
class RenderSystem;
}

namespace skyrend::gl {

struct FrameContext;

class ParticlePass {
 public:
  ParticlePass();
  ~ParticlePass();
  ParticlePass(const ParticlePass&) = delete;
  ParticlePass& operator=(const ParticlePass&) = delete;
  bool Valid() const { return _shader.Valid(); }

  void Draw(const RenderSystem& renders, const FrameContext& frame);
  // Particles drawn in the last Draw.
  int LastCount() const { return _lastCount; }

 private:
  GlShader _shader;
  GLuint _vao = 0;
  GLuint _buffer = 0;
  size_t _capacity = 0;
  std::vector<float> _data;
  int _lastCount = 0;
};

}  // namespace skyrend::gl
