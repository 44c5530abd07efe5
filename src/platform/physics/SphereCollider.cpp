/*
 * Registers the sphere's centre and radius as fields and reports a negative radius; a radius of 0
 * passes the check.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/content/AccessorField.h"

namespace skyrend {

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
  type.Field("center", &SphereCollider::_center)
      .Field("radius", &SphereCollider::_radius)
      .Check([](const SphereCollider& c, CheckContext& ctx) {
        if (c._radius < 0) ctx.Problem("radius", "must not be negative");
      });
}

}  // namespace skyrend
