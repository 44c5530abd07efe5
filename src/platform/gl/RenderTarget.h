#pragma once
// An off-screen frame: a colour texture and, optionally, a depth texture the later passes can read (the
// ground projectors read the scene's depth) and a second colour texture of one byte a pixel, the layer of
// what the pixel shows (written by the solid meshes, so the projectors can skip the layers they ignore).
// Resized on demand; a resize loses the contents.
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
  bool Ensure(int width, int height, Depth depth, bool layers = false);
  void Bind() const;
  // The colour texture alone, for a pass that reads the depth or layer texture while it draws the colour
  // (the same frame buffer when there is nothing else).
  void BindColorOnly() const;
  // While on (and the frame has layers), draws write the layer texture too; the target must be bound.
  void WriteLayers(bool on) const;
  GLuint Framebuffer() const { return _fbo; }
  GLuint ColorTexture() const { return _color; }
  GLuint DepthTexture() const { return _depth; }
  GLuint LayerTexture() const { return _layers; }
  int Width() const { return _width; }
  int Height() const { return _height; }

 private:
  void Release();

  GLuint _fbo = 0;
  GLuint _colorOnlyFbo = 0;
  GLuint _color = 0;
  GLuint _depth = 0;
  GLuint _layers = 0;
  int _width = 0;
  int _height = 0;
  Depth _depthKind = Depth::None;
  bool _withLayers = false;
};

}  // namespace skyrend::gl
