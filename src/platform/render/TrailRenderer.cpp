/*
 * Records a moving object's path as timestamped points and drops them as they age. The
 * RenderSystem calls Simulate with game time, which expires old points first and then may append
 * one, keeping the list oldest first.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/content/AccessorField.h"
#include "platform/content/MaterialAsset.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace skyrend {

void TrailRenderer::SetTime(float seconds) {
  // With 0 as the first argument, NaN also becomes 0.
  _time = std::max(0.0f, seconds);
}
void TrailRenderer::SetMinVertexDistance(float distance) {
  _minVertexDistance = std::max(0.0f, distance);
}

void TrailRenderer::SetWidths(float start, float end) {
  _startWidth = std::max(0.0f, start);
  _endWidth = std::max(0.0f, end);
}

void TrailRenderer::SetColors(const Color& start, const Color& end) {
  _startColor = start;
  _endColor = end;
}

void TrailRenderer::Simulate(double now) {
  // Points are in time order, so the first young enough ends the expired run. With a time of 5 at
  // now = 12, a point from 6 goes and one from 7 stays.
  auto expired =
      std::find_if(_points.begin(), _points.end(), [&](const Point& p) { return now - p.time <= _time; });
  _points.erase(_points.begin(), expired);
  if (!_emitting) return;
  glm::vec3 here = Owner().Position();
  // Distance is measured from the last recorded point, so slow movement adds up: at 0.04 per frame
  // and a minimum of 0.1, the third frame records.
  if (_points.empty() || glm::distance(_points.back().position, here) >= _minVertexDistance)
    _points.push_back({here, now});
}

void TrailRenderer::OnCreate() {
  // The base call joins the renderer list; the trail list is separate.
  Renderer::OnCreate();
  if (auto* system = GetWorld().FindSystem<RenderSystem>()) system->_trails.Add(this);
}

void TrailRenderer::OnDestroy() {
  if (auto* system = GetWorld().FindSystem<RenderSystem>()) system->_trails.Remove(this);
  Renderer::OnDestroy();
}

void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& type) {
  type.Field("emitting", &TrailRenderer::_emitting)
      .Field("time", &TrailRenderer::_time)
      .Field("minVertexDistance", &TrailRenderer::_minVertexDistance)
      .Field("startWidth", &TrailRenderer::_startWidth)
      .Field("endWidth", &TrailRenderer::_endWidth)
      .Field("startColor", &TrailRenderer::_startColor)
      .Field("endColor", &TrailRenderer::_endColor)
      .Check([](const TrailRenderer& t, CheckContext& c) {
        // Content fields bypass the setters, so negatives are reported here instead of being
        // clamped.
        if (t._time < 0) c.Problem("time", "must be at least 0");
        if (t._minVertexDistance < 0) c.Problem("minVertexDistance", "must be at least 0");
        if (t._startWidth < 0) c.Problem("startWidth", "must be at least 0");
        if (t._endWidth < 0) c.Problem("endWidth", "must be at least 0");
      });
}

}  // namespace skyrend
