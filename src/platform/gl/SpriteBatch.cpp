#include "platform/gl/SpriteBatch.h"

#include "platform/gl/ShaderSources.h"

namespace skyrend::gl {

SpriteBatch::SpriteBatch() {
  _shader.Build("UI", shaders::UiVertex, shaders::UiFragment);
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_buffer);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
  glBindVertexArray(0);
  _data.reserve(6 * 8 * 512);
}

SpriteBatch::~SpriteBatch() {
  glDeleteVertexArrays(1, &_vao);
  glDeleteBuffers(1, &_buffer);
}

void SpriteBatch::Begin(glm::vec2 screen, int* drawCalls) {
  _drawCalls = drawCalls;
  _data.clear();
  _texture = 0;
  _shader.Use();
  _shader.Set("uScreen", screen);
  _shader.Set("uTexture", 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void SpriteBatch::Vertex(glm::vec2 p, float u, float v, const Color& c) {
  _data.insert(_data.end(), {p.x, p.y, u, v, c.r, c.g, c.b, c.a});
}

void SpriteBatch::Quad(GLuint texture, const std::array<glm::vec2, 4>& c, const glm::vec4& uv,
                       const Color& color) {
  if (color.a <= 0.0f) return;
  if (texture != _texture) {
    Flush();
    _texture = texture;
  }
  const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.z, v1 = uv.y + uv.w;
  Vertex(c[0], u0, v0, color);
  Vertex(c[1], u0, v1, color);
  Vertex(c[2], u1, v1, color);
  Vertex(c[0], u0, v0, color);
  Vertex(c[2], u1, v1, color);
  Vertex(c[3], u1, v0, color);
}

void SpriteBatch::Rect(GLuint texture, glm::vec2 min, glm::vec2 max, const glm::vec4& uv,
                       const Color& color) {
  Quad(texture, {min, glm::vec2(min.x, max.y), max, glm::vec2(max.x, min.y)}, uv, color);
}

void SpriteBatch::Flush() {
  if (_data.empty()) return;
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  const size_t bytes = _data.size() * sizeof(float);
  if (bytes > _capacity) _capacity = std::max(bytes, _capacity * 2);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _data.data());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _texture);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_data.size() / 8));
  if (_drawCalls) ++*_drawCalls;
  _data.clear();
}

void SpriteBatch::End() {
  Flush();
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glBindVertexArray(0);
}

}  // namespace skyrend::gl
