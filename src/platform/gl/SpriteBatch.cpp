/*
 * Collects quads in a CPU-side vertex list and hands them to OpenGL in batches. Begin empties the
 * batch and sets the blend state, Quad and Rect append six vertices a quad, and End draws what is
 * left. A flush also happens midway when a quad needs a texture that finds no free slot. Quads
 * must come between Begin and End, with the OpenGL context current.
 */
#include "platform/gl/SpriteBatch.h"

#include "platform/gl/ShaderSources.h"

namespace skyrend::gl {

namespace {
// Position, texture coordinates, colour, texture slot.
constexpr int Floats = 9;
}  // namespace

SpriteBatch::SpriteBatch() {
  _shader.Build("UI", shaders::UiVertex, shaders::UiFragment);
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_buffer);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  // Nine floats make 36 bytes a vertex: position at float 0, texture coordinates at 2, colour at
  // 4, slot at 8. Changing the layout means changing Floats, these offsets and Vertex together.
  const GLsizei stride = Floats * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
  glBindVertexArray(0);
  _data.reserve(6 * Floats * 1024);
  // Slot i reads texture unit i, for good.
  GLint units[Slots];
  for (int i = 0; i < Slots; ++i) units[i] = i;
  _shader.Use();
  glUniform1iv(_shader.Location("uTextures"), Slots, units);
}

SpriteBatch::~SpriteBatch() {
  glDeleteVertexArrays(1, &_vao);
  glDeleteBuffers(1, &_buffer);
}

// Keeps `drawCalls` until the next Begin, so the counter must outlive End; null means no counting.
void SpriteBatch::Begin(glm::vec2 screen, int* drawCalls, GLuint plain) {
  _drawCalls = drawCalls;
  _plain = plain;
  _data.clear();
  _used = 0;
  _shader.Use();
  _shader.Set("uScreen", screen);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, where the colour
  // factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void SpriteBatch::Vertex(glm::vec2 p, float u, float v, const Color& c, float slot) {
  _data.insert(_data.end(), {p.x, p.y, u, v, c.r, c.g, c.b, c.a, slot});
}

// Gives -1 for the plain texture, which takes no slot. It may flush, which empties the vertex list
// and frees the slots.
float SpriteBatch::SlotOf(GLuint texture) {
  if (texture == _plain && _plain) return -1.0f;
  for (int i = 0; i < _used; ++i)
    if (_textures[static_cast<size_t>(i)] == texture) return static_cast<float>(i);
  // One texture more than a call holds: what is gathered so far is drawn first, keeping the order.
  if (_used == Slots) Flush();
  _textures[static_cast<size_t>(_used)] = texture;
  return static_cast<float>(_used++);
}

void SpriteBatch::Quad(GLuint texture, const std::array<glm::vec2, 4>& c, const glm::vec4& uv,
                       const Color& color) {
  if (color.a <= 0.0f) return;
  // Must come before the first Vertex call: a flush halfway through a quad would split it.
  const float slot = SlotOf(texture);
  const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.z, v1 = uv.y + uv.w;
  Vertex(c[0], u0, v0, color, slot);
  Vertex(c[1], u0, v1, color, slot);
  Vertex(c[2], u1, v1, color, slot);
  Vertex(c[0], u0, v0, color, slot);
  Vertex(c[2], u1, v1, color, slot);
  Vertex(c[3], u1, v0, color, slot);
}

void SpriteBatch::Rect(GLuint texture, glm::vec2 min, glm::vec2 max, const glm::vec4& uv,
                       const Color& color) {
  Quad(texture, {min, glm::vec2(min.x, max.y), max, glm::vec2(max.x, min.y)}, uv, color);
}

void SpriteBatch::Flush() {
  if (_data.empty()) {
    _used = 0;
    return;
  }
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  const size_t bytes = _data.size() * sizeof(float);
  // At least doubles, so growth is rare: three quads need 648 bytes, and a capacity of 432 becomes
  // 864.
  if (bytes > _capacity) _capacity = std::max(bytes, _capacity * 2);
  // Fresh storage on each flush spares the driver from waiting for draws that still read the old
  // contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _data.data());
  // Textures are bound only here, so an upload between two quads cannot disturb the batch.
  for (int i = 0; i < _used; ++i) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
    glBindTexture(GL_TEXTURE_2D, _textures[static_cast<size_t>(i)]);
  }
  glActiveTexture(GL_TEXTURE0);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_data.size() / Floats));
  if (_drawCalls) ++*_drawCalls;
  _data.clear();
  _used = 0;
}

void SpriteBatch::End() {
  Flush();
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glBindVertexArray(0);
}

}  // namespace skyrend::gl
