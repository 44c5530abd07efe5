#pragma once
// Screen-space quads (UI pictures, glyphs) gathered into one vertex buffer and drawn in order: plain quads
// (the white texture) and quads of up to two other textures share a draw call (each quad names its slot),
// so panels, bars and the text over them cost one call, and what is drawn later still covers what came
// before. Coordinates are pixels from the bottom-left corner.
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

  // `plain`: the white texture, drawn as plain colour without reading it.
  void Begin(glm::vec2 screen, int* drawCalls, GLuint plain = 0);
  // Corners bottom-left, top-left, top-right, bottom-right; uv as x, y, width, height.
  void Quad(GLuint texture, const std::array<glm::vec2, 4>& corners, const glm::vec4& uv, const Color& color);
  void Rect(GLuint texture, glm::vec2 min, glm::vec2 max, const glm::vec4& uv, const Color& color);
  void End();

  static constexpr int Slots = 2;

 private:
  void Flush();
  void Vertex(glm::vec2 p, float u, float v, const Color& c, float slot);
  float SlotOf(GLuint texture);

  GlShader _shader;
  GLuint _vao = 0;
  GLuint _buffer = 0;
  size_t _capacity = 0;
  std::vector<float> _data;
  std::array<GLuint, Slots> _textures{};
  int _used = 0;
  GLuint _plain = 0;
  int* _drawCalls = nullptr;
};

}  // namespace skyrend::gl
