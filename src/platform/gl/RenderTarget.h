#pragma once
// An off-screen frame: a colour texture and, optionally, a depth texture the later passes can read (the
// ground projectors read the scene's depth). Resized on demand; a resize loses the contents.
#include "platform/gl/GlApi.h"

namespace skyrend::gl {

class RenderTarget {
 public:
  enum class Depth { None, Texture };
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Returns false when the GL refuses the frame buffer.
  bool Ensure(int width, int height, Depth depth);
  void Bind() const;
  GLuint Framebuffer() const { return _fbo; }
  GLuint ColorTexture() const { return _color; }
  GLuint DepthTexture() const { return _depth; }
  int Width() const { return _width; }
  int Height() const { return _height; }

 private:
  void Release();

  GLuint _fbo = 0;
  GLuint _color = 0;
  GLuint _depth = 0;
  int _width = 0;
  int _height = 0;
  Depth _depthKind = Depth::None;
};

}  // namespace skyrend::gl
