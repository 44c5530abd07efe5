#pragma once
// The GL entry points the renderer calls. On the desktop: OpenGL 3.3 core, called directly since GLVND's
// libOpenGL exports every core function. In the browser: WebGL 2, which is OpenGL ES 3.0; the renderer keeps
// to what both have, and the few desktop-only calls it makes have their ES spelling below.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>

namespace skyrend::gl {
// ES has only the list form.
inline void DrawBufferNone() {
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
}
}  // namespace skyrend::gl
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

namespace skyrend::gl {
inline void DrawBufferNone() {
  glDrawBuffer(GL_NONE);
}
}  // namespace skyrend::gl
#endif
