#pragma once
// Line and trail renderers as camera-facing ribbons, built on the CPU each frame into one vertex buffer and
// drawn in one call. Colours run from start to end (a trail's from its oldest point to its newest), times the
// material's "_Color" when it has one; a trail's points fade out as they age.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/gl/GlShader.h"
#include "platform/math/Color.h"

namespace skyrend {
class RenderSystem;
}

namespace skyrend::gl {

struct FrameContext;

class RibbonPass {
 public:
  RibbonPass();
  ~RibbonPass();
  RibbonPass(const RibbonPass&) = delete;
  RibbonPass& operator=(const RibbonPass&) = delete;
  bool Valid() const { return _shader.Valid(); }

  void Draw(const RenderSystem& renders, const FrameContext& frame, double gameTime);

 private:
  struct Point {
    glm::vec3 position;
    float width;
    Color color;
  };
  void AddRibbon(const std::vector<Point>& points, const FrameContext& frame);
  void Vertex(const glm::vec3& p, const Color& c, float u, float v);

  GlShader _shader;
  GLuint _vao = 0;
  GLuint _buffer = 0;
  size_t _capacity = 0;
  std::vector<float> _data;
  std::vector<Point> _points;
};

}  // namespace skyrend::gl
