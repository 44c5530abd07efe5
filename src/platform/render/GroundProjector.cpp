/*
 * Guards the numbers of the projection box and describes them to the content system. The setters
 * ignore or clamp unusable input. The described fields are bound to the members themselves and so
 * bypass those setters, which is why the check at the end tests the limits again and reports a
 * problem instead of correcting it.
 */
#include "platform/render/GroundProjector.h"

#include <algorithm>
#include <cmath>

#include "platform/content/AccessorField.h"
#include "platform/content/MaterialAsset.h"

namespace skyrend {

void GroundProjector::SetOrthographicSize(float size) {
  // Without the finite test, NaN would turn into 0 here and infinity would be stored; both leave
  // the old size.
  if (std::isfinite(size)) _orthographicSize = std::max(0.0f, size);
}

void GroundProjector::SetAspectRatio(float aspect) {
  if (std::isfinite(aspect) && aspect > 0.0f) _aspectRatio = aspect;
}

void GroundProjector::SetClipRange(float nearClip, float farClip) {
  if (!std::isfinite(nearClip) || !std::isfinite(farClip)) return;
  _nearClip = std::max(0.0f, nearClip);
  // Far is measured from the clamped near, so near must be set first: (5, 2) gives 5 and about
  // 5.0001.
  _farClip = std::max(_nearClip + 1e-4f, farClip);
}

void GroundProjector::Describe(TypeBuilder<GroundProjector>& type) {
  type.Field("orthographicSize", &GroundProjector::_orthographicSize)
      .Field("aspectRatio", &GroundProjector::_aspectRatio)
      .Field("nearClip", &GroundProjector::_nearClip)
      .Field("farClip", &GroundProjector::_farClip);
  AccessorField(
      type, "ignoreLayers", [](const GroundProjector& g) { return LayerBits{g._ignoreLayers}; },
      [](GroundProjector& g, LayerBits layers) { g._ignoreLayers = layers.value; });
  type.Check([](const GroundProjector& g, CheckContext& c) {
    if (g._orthographicSize < 0) c.Problem("orthographicSize", "must be at least 0");
    // Written as a negation so that NaN, which fails every comparison, is reported too.
    if (!(g._aspectRatio > 0)) c.Problem("aspectRatio", "must be above 0");
    if (g._nearClip < 0) c.Problem("nearClip", "must be at least 0");
    if (!(g._farClip > g._nearClip)) c.Problem("farClip", "must be beyond nearClip");
  });
}

}  // namespace skyrend
