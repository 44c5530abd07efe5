#pragma once
// Ground projectors: each draws its box into the scene and, where the scene's depth puts a surface inside
// the box, paints the helicopter's shadow (a soft blob in "_Color", alpha its strength) and, while
// "_CircleActive" is 1, the targeting circle of radius "_Radius" world units ("_CircleColor", white by
// default). Reads a copy of the scene's depth, and of its layers for projectors that ignore some: nothing
// of an ignored layer is painted (the helicopter's shadow falls past the helicopter itself).
#include "platform/gl/GlShader.h"

namespace skyrend {
class RenderSystem;
}

namespace skyrend::gl {

struct FrameContext;

class ProjectorPass {
 public:
  ProjectorPass();
  ~ProjectorPass();
  ProjectorPass(const ProjectorPass&) = delete;
  ProjectorPass& operator=(const ProjectorPass&) = delete;
  bool Valid() const { return _shader.Valid(); }

  // True when the world has a live projector (the caller then provides the depth copy).
  static bool Wanted(const RenderSystem& renders);
  // True when a live projector ignores a layer (the caller then copies the scene's layers too).
  static bool IgnoresLayers(const RenderSystem& renders);
  void Draw(const RenderSystem& renders, const FrameContext& frame, GLuint sceneDepth, GLuint sceneLayers);

 private:
  GlShader _shader;
  GLuint _vao = 0;
  GLuint _vertices = 0;
  GLuint _indices = 0;
  GLsizei _indexCount = 0;
};

}  // namespace skyrend::gl
