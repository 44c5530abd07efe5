/*
 * Registers the box's serialized fields and the check on its size.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/content/AccessorField.h"

namespace skyrend {

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
  type.Field("center", &BoxCollider::_center)
      .Field("size", &BoxCollider::_size)
      .Check([](const BoxCollider& c, CheckContext& ctx) {
        // Negating the >= tests makes NaN fail too; zero is accepted.
        if (!(c._size.x >= 0 && c._size.y >= 0 && c._size.z >= 0))
          ctx.Problem("size", "must not be negative");
      });
}

}  // namespace skyrend
