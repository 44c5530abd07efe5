/*
 * Describes the box's center and size to the type system, with a check that reports at most one
 * problem, against size.
 */
#include "platform/physics/BoxCollider.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/content/AccessorField.h"
#include "platform/content/ContentLimits.h"

namespace skyrend {

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
  type.Field("center", &BoxCollider::_center)
      .Field("size", &BoxCollider::_size)
      .Check([](const BoxCollider& c, CheckContext& ctx) {
        // The negated comparison also catches NaN, which fails every >=. One or two zero edges
        // pass, so a flat box such as (4, 0, 4) is accepted.
        if (!(c._size.x >= 0 && c._size.y >= 0 && c._size.z >= 0))
          ctx.Problem("size", "must not be negative");
        else if (c._size.x == 0 && c._size.y == 0 && c._size.z == 0)
          ctx.Problem("size", "a box of size 0 touches nothing");
        else if (!(std::max({c._size.x, c._size.y, c._size.z}) <= 2 * ContentLimits::MaxColliderSize))
          ctx.Problem("size", fmt::format("is larger than any arena (at most {} on a side)",
                                          2 * ContentLimits::MaxColliderSize));
      });
}

}  // namespace skyrend
