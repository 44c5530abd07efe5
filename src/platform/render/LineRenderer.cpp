#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/Errors.h"

namespace skyrend {

void LineRenderer::SetPositionCount(int count) {
  _positions.resize(static_cast<size_t>(std::max(0, count)), glm::vec3(0.0f));
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) throw IndexOutOfRangeError("line position index out of range");
  return _positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
  if (index < 0 || index >= PositionCount()) throw IndexOutOfRangeError("line position index out of range");
  _positions[static_cast<size_t>(index)] = position;
}

void LineRenderer::SetPositions(std::span<const glm::vec3> positions) {
  _positions.assign(positions.begin(), positions.end());
}

void LineRenderer::SetWidths(float start, float end) {
  _startWidth = std::max(0.0f, start);
  _endWidth = std::max(0.0f, end);
}

void LineRenderer::SetColors(const Color& start, const Color& end) {
  _startColor = start;
  _endColor = end;
}

}  // namespace skyrend
