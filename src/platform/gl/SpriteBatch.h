#pragma once
// Screen-space quads (UI pictures, glyphs) gathered into one vertex buffer and drawn in as few calls as the
// texture changes allow. Coordinates are pixels from the bottom-left corner.
#include <array>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/gl/GlShader.h"
#include "platform/math/Color.h"

namespace skyrend::gl {

class SpriteBatch {
 public:
  SpriteBatch();
  ~SpriteBatch();
  SpriteBatch(const SpriteBatch&) = delete;
  SpriteBatch& operator=(const SpriteBatch&) = delete;
  bool Valid() const { return _shader.Valid(); }

  void Begin(glm::vec2 screen, int* drawCalls);
  // Corners bottom-left, top-left, top-right, bottom-right; uv as x, y, width, height.
  void Quad(GLuint texture, const std::array<glm::vec2, 4>& corners, const glm::vec4& uv, const Color& color);
  void Rect(GLuint texture, glm::vec2 min, glm::vec2 max, const glm::vec4& uv, const Color& color);
  void End();

 private:
  void Flush();
  void Vertex(glm::vec2 p, float u, float v, const Color& c);

  GlShader _shader;
  GLuint _vao = 0;
  GLuint _buffer = 0;
  size_t _capacity = 0;
  std::vector<float> _data;
  GLuint _texture = 0;
  int* _drawCalls = nullptr;
};

}  // namespace skyrend::gl
