/*
 * Turns line and trail renderers into triangles that face the camera. Draw reduces each renderer
 * to a list of points with width and colour, AddRibbon widens that list into two triangles per
 * segment, and Vertex appends the corners to _data, which is uploaded and drawn once at the end.
 * _points is scratch space refilled for each renderer, while _data grows over the whole frame. The
 * triangles are separate, not a strip, so unconnected ribbons can share the one draw call.
 */
#include "platform/gl/RibbonPass.h"

#include <glm/geometric.hpp>

#include "platform/gl/BlendedPassState.h"
#include "platform/gl/FrameContext.h"
#include "platform/gl/ShaderSources.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/SceneObject.h"

namespace skyrend::gl {

namespace {
// White, which leaves colours unchanged when multiplied, stands in for a missing material or a
// missing "_Color".
Color MaterialTint(const Renderer& r) {
  const Material* m = r.DrawnMaterial();
  return m && m->HasProperty("_Color") ? m->GetColor("_Color") : Color(1, 1, 1, 1);
}
}  // namespace

RibbonPass::RibbonPass() {
  _shader.Build("Ribbons", shaders::RibbonVertex, shaders::RibbonFragment);
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_buffer);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  // Nine floats in the order Vertex writes them: position at 0, colour at 3, u and v at 7. A
  // change there needs the same change here and in the division by 9 in Draw.
  const GLsizei stride = 9 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(7 * sizeof(float)));
  glBindVertexArray(0);
}

RibbonPass::~RibbonPass() {
  glDeleteVertexArrays(1, &_vao);
  glDeleteBuffers(1, &_buffer);
}

void RibbonPass::Vertex(const glm::vec3& p, const Color& c, float u, float v) {
  _data.insert(_data.end(), {p.x, p.y, p.z, c.r, c.g, c.b, c.a, u, v});
}

void RibbonPass::AddRibbon(const std::vector<Point>& points, const FrameContext& frame) {
  if (points.size() < 2) return;
  // The unit direction across the ribbon at point i, square to both the line and the view. Inner
  // points take their direction from both neighbours and the ends from their only one: of three
  // points, the middle uses p2 - p0 and the last p2 - p1. Both segments meeting at a point thus
  // get the same side and join without a gap.
  auto side = [&](size_t i) {
    const glm::vec3 a = points[i > 0 ? i - 1 : 0].position;
    const glm::vec3 b = points[i + 1 < points.size() ? i + 1 : i].position;
    glm::vec3 along = b - a;
    const glm::vec3 toCamera = frame.cameraPosition - points[i].position;
    glm::vec3 s = glm::cross(along, toCamera);
    const float len = glm::length(s);
    // The cross product vanishes when points coincide or the line runs straight at the camera;
    // dividing by its length would then give no usable direction.
    return len > 1e-6f ? s / len : frame.cameraRight;
  };
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Point& p0 = points[i];
    const Point& p1 = points[i + 1];
    const glm::vec3 s0 = side(i) * (p0.width * 0.5f), s1 = side(i + 1) * (p1.width * 0.5f);
    // u runs from 0 to 1 over the points by count, not by distance: with 5 points, the second
    // segment spans 0.25 to 0.5 however long it is.
    const float u0 = static_cast<float>(i) / static_cast<float>(points.size() - 1);
    const float u1 = static_cast<float>(i + 1) / static_cast<float>(points.size() - 1);
    Vertex(p0.position - s0, p0.color, u0, 0);
    Vertex(p0.position + s0, p0.color, u0, 1);
    Vertex(p1.position + s1, p1.color, u1, 1);
    Vertex(p0.position - s0, p0.color, u0, 0);
    Vertex(p1.position + s1, p1.color, u1, 1);
    Vertex(p1.position - s1, p1.color, u1, 0);
  }
}

void RibbonPass::Draw(const RenderSystem& renders, const FrameContext& frame, double gameTime) {
  _data.clear();
  for (Renderer* r : renders.Renderers()) {
    if (!r->IsActiveAndEnabled()) continue;
    _points.clear();
    const Color tint = MaterialTint(*r);
    if (auto* line = dynamic_cast<LineRenderer*>(r)) {
      const auto& positions = line->Positions();
      const size_t n = positions.size();
      if (n < 2) continue;
      const glm::mat4& toWorld = line->Owner().LocalToWorld();
      // A loop repeats its first point to close: 4 positions make 5 points, the last being
      // positions[4 % 4] with t = 1. As n is at least 2, count - 1 is never 0.
      const size_t count = line->Loop() ? n + 1 : n;
      for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        const glm::vec3 local = positions[i % n];
        const glm::vec3 at = line->UseWorldSpace() ? local : glm::vec3(toWorld * glm::vec4(local, 1.0f));
        _points.push_back({at, line->StartWidth() + (line->EndWidth() - line->StartWidth()) * t,
                           Color::Lerp(line->StartColor(), line->EndColor(), t) * tint});
      }
    } else if (auto* trail = dynamic_cast<TrailRenderer*>(r)) {
      const auto& points = trail->Points();
      if (points.empty()) continue;
      // A trail time of zero or less would break the division below, so one second is used
      // instead.
      const float life = trail->Time() > 0 ? trail->Time() : 1.0f;
      for (const TrailRenderer::Point& p : points) {
        // 0 at the head, 1 where points expire.
        const float age = std::clamp(static_cast<float>(gameTime - p.time) / life, 0.0f, 1.0f);
        // With a life of 2, a point recorded 0.5 ago has age 0.25, and a width going from 1 to 0
        // is 0.75 there.
        _points.push_back({p.position, trail->StartWidth() + (trail->EndWidth() - trail->StartWidth()) * age,
                           Color::Lerp(trail->StartColor(), trail->EndColor(), age) * tint});
      }
      // The ribbon reaches the object itself, not only its last recorded point.
      if (trail->Emitting())
        _points.push_back({trail->Owner().Position(), trail->StartWidth(), trail->StartColor() * tint});
    } else {
      continue;
    }
    AddRibbon(_points, frame);
  }
  if (_data.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  const size_t bytes = _data.size() * sizeof(float);
  if (bytes > _capacity) _capacity = std::max(bytes, _capacity * 2);
  // Fresh storage each frame lets the GL keep the old one for draws still in progress, rather than
  // wait for them before the upload.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _data.data());
  _shader.Use();
  _shader.Set("uViewProj", frame.viewProj);
  glBindVertexArray(_vao);
  {
    BlendedPassState blended(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_data.size() / 9));
    frame.CountDraw();
  }
  glBindVertexArray(0);
}

}  // namespace skyrend::gl
