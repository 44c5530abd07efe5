/*
 * Describes the capsule's four fields to the type system, with a check whose tests run
 * independently, so one capsule can report several problems.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/content/AccessorField.h"
#include "platform/content/ContentLimits.h"

namespace skyrend {

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& type) {
  type.Field("center", &CapsuleCollider::_center)
      .Field("radius", &CapsuleCollider::_radius)
      .Field("height", &CapsuleCollider::_height)
      .Field("direction", &CapsuleCollider::_direction)
      .Check([](const CapsuleCollider& c, CheckContext& ctx) {
        if (!(c._radius >= 0)) ctx.Problem("radius", "must not be negative");
        if (!(c._height >= 0)) ctx.Problem("height", "must not be negative");
        // Height 0 with a positive radius passes: height counts as at least two radii, which
        // leaves a sphere.
        if (c._radius == 0 && c._height == 0) ctx.Problem("radius", "a capsule of size 0 touches nothing");
        // Height runs tip to tip, hence twice the radius limit. If both are too large, only radius
        // is named.
        if (!(c._radius <= ContentLimits::MaxColliderSize && c._height <= 2 * ContentLimits::MaxColliderSize))
          ctx.Problem(c._radius > ContentLimits::MaxColliderSize ? "radius" : "height",
                      "is larger than any arena");
      });
}

}  // namespace skyrend
