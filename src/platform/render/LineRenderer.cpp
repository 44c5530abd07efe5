/*
 * Stores a polyline's points and the width and colour at its two ends, and describes them to the
 * content system. The vector of points is the one source of the count: it is resized or replaced
 * here, and access to a single point is checked against its current size.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/Errors.h"
#include "platform/content/AccessorField.h"
#include "platform/content/MaterialAsset.h"

namespace skyrend {

void LineRenderer::SetPositionCount(int count) {
  // A negative count acts as 0; cast unclamped it would become a huge size. Surviving points keep
  // their values, so going from 5 to 3 and back to 5 puts the last two at the origin.
  _positions.resize(static_cast<size_t>(std::max(0, count)), glm::vec3(0.0f));
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  // Tested while still signed, before the cast could turn -1 into a huge index.
  if (index < 0 || index >= PositionCount()) throw IndexOutOfRangeError("line position index out of range");
  return _positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
  if (index < 0 || index >= PositionCount()) throw IndexOutOfRangeError("line position index out of range");
  _positions[static_cast<size_t>(index)] = position;
}

void LineRenderer::SetPositions(std::span<const glm::vec3> positions) {
  // The count becomes that of the span, so an empty span clears the line. The span must not view
  // this line's own points, which assign does not allow.
  _positions.assign(positions.begin(), positions.end());
}

void LineRenderer::SetWidths(float start, float end) {
  // With 0 as the first argument, std::max yields 0 for NaN as well as for negative widths.
  _startWidth = std::max(0.0f, start);
  _endWidth = std::max(0.0f, end);
}

void LineRenderer::SetColors(const Color& start, const Color& end) {
  _startColor = start;
  _endColor = end;
}

void LineRenderer::Describe(TypeBuilder<LineRenderer>& type) {
  type.Field("positions", &LineRenderer::_positions)
      .Field("useWorldSpace", &LineRenderer::_useWorldSpace)
      .Field("loop", &LineRenderer::_loop)
      .Field("startWidth", &LineRenderer::_startWidth)
      .Field("endWidth", &LineRenderer::_endWidth)
      .Field("startColor", &LineRenderer::_startColor)
      .Field("endColor", &LineRenderer::_endColor)
      .Field("textureMode", &LineRenderer::_textureMode)
      .Check([](const LineRenderer& l, CheckContext& c) {
        // Described fields bypass SetWidths, so negative widths are reported here instead of
        // clamped.
        if (l._startWidth < 0) c.Problem("startWidth", "must be at least 0");
        if (l._endWidth < 0) c.Problem("endWidth", "must be at least 0");
      });
}

}  // namespace skyrend
