/*
 * Registers the sphere collider's centre and radius as fields of its type description, with a
 * check that reports a radius that is not above zero or exceeds the content limit.
 */
#include "platform/physics/SphereCollider.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/content/AccessorField.h"
#include "platform/content/ContentLimits.h"

namespace skyrend {

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
  type.Field("center", &SphereCollider::_center)
      .Field("radius", &SphereCollider::_radius)
      .Check([](const SphereCollider& c, CheckContext& ctx) {
        // Both limits are negated comparisons, so NaN is reported too.
        if (!(c._radius > 0))
          ctx.Problem("radius",
                      c._radius < 0 ? "must not be negative" : "a sphere of radius 0 touches nothing");
        else if (!(c._radius <= ContentLimits::MaxColliderSize))
          ctx.Problem("radius",
                      fmt::format("is larger than any arena (at most {})", ContentLimits::MaxColliderSize));
      });
}

}  // namespace skyrend
