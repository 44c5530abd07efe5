#include "platform/render/GroundProjector.h"

#include <algorithm>
#include <cmath>

namespace skyrend {

void GroundProjector::SetOrthographicSize(float size) {
  if (std::isfinite(size)) _orthographicSize = std::max(0.0f, size);
}

void GroundProjector::SetAspectRatio(float aspect) {
  if (std::isfinite(aspect) && aspect > 0.0f) _aspectRatio = aspect;
}

void GroundProjector::SetClipRange(float nearClip, float farClip) {
  if (!std::isfinite(nearClip) || !std::isfinite(farClip)) return;
  _nearClip = std::max(0.0f, nearClip);
  _farClip = std::max(_nearClip + 1e-4f, farClip);
}

}  // namespace skyrend
