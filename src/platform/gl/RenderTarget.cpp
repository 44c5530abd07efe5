/*
 * Owns the textures of an off-screen frame and up to two frame buffers over them: the full one,
 * and one with the colour alone. Ensure must succeed before the target can be drawn to, and it
 * rebuilds everything when the size or the attachments change. Release returns the object to its
 * empty state, for the destructor, a rebuild and a failed build alike.
 */
#include "platform/gl/RenderTarget.h"

#include "platform/Log.h"

namespace skyrend::gl {

RenderTarget::~RenderTarget() {
  Release();
}

void RenderTarget::Release() {
  if (_fbo) glDeleteFramebuffers(1, &_fbo);
  if (_colorOnlyFbo) glDeleteFramebuffers(1, &_colorOnlyFbo);
  if (_color) glDeleteTextures(1, &_color);
  if (_depth) glDeleteTextures(1, &_depth);
  if (_layers) glDeleteTextures(1, &_layers);
  // Zeroed names keep a second Release from deleting anything again, and a zero _fbo makes the
  // next Ensure build afresh even at the same size.
  _fbo = _colorOnlyFbo = _color = _depth = _layers = 0;
  _width = _height = 0;
}

bool RenderTarget::Ensure(int width, int height, Depth depth, bool layers) {
  // A match returns without touching the GL's bindings, while a rebuild ends with frame buffer 0
  // bound: call Bind afterwards in either case.
  if (_fbo && width == _width && height == _height && depth == _depthKind && layers == _withLayers)
    return true;
  Release();
  _width = width;
  _height = height;
  _depthKind = depth;
  _withLayers = layers;
  glGenFramebuffers(1, &_fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
  glGenTextures(1, &_color);
  glBindTexture(GL_TEXTURE_2D, _color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
  if (depth == Depth::Texture) {
    glGenTextures(1, &_depth);
    glBindTexture(GL_TEXTURE_2D, _depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depth, 0);
  }
  if (layers) {
    glGenTextures(1, &_layers);
    glBindTexture(GL_TEXTURE_2D, _layers);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    // Layer values must not be averaged: a linear read halfway between the bytes 2 and 4 would
    // give 3, a layer neither surface has.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, _layers, 0);
  }
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (ok && (_depth || _layers)) {
    // Sampling a texture attached to the bound frame buffer is undefined in GL, so this second one
    // shares _color and leaves the rest out.
    glGenFramebuffers(1, &_colorOnlyFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _colorOnlyFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    Log::Error("renderer: the GL refused a {}x{} frame buffer", width, height);
    Release();
  }
  return ok;
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
  glViewport(0, 0, _width, _height);
}

void RenderTarget::BindColorOnly() const {
  glBindFramebuffer(GL_FRAMEBUFFER, _colorOnlyFbo ? _colorOnlyFbo : _fbo);
  glViewport(0, 0, _width, _height);
}

void RenderTarget::WriteLayers(bool on) const {
  // Which attachments are drawn to is state of the bound frame buffer, so this changes whatever is
  // bound at the time.
  static const GLenum both[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
  glDrawBuffers(on && _layers ? 2 : 1, both);
}

}  // namespace skyrend::gl
