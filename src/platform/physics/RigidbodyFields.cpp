/*
 * Describes a Rigidbody's settings as named fields and checks their ranges. The accessors touch
 * only _desc, which EnsureBody copies when it makes the body. Constraints are the exception to
 * plain references: they are stored as a bit mask but read and written as a list of axes.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/content/AccessorField.h"

namespace skyrend {

namespace {
// The single axes in the order they are written back; the grouped names only abbreviate them when read.
constexpr BodyConstraints SingleConstraints[] = {FreezePositionX, FreezePositionY, FreezePositionZ,
                                                 FreezeRotationX, FreezeRotationY, FreezeRotationZ};
}  // namespace

void Rigidbody::Describe(TypeBuilder<Rigidbody>& type) {
  AccessorField(
      type, "mass", [](auto& r) -> auto& { return r._desc.mass; });
  AccessorField(
      type, "isKinematic", [](auto& r) -> auto& { return r._desc.isKinematic; });
  AccessorField(
      type, "useGravity", [](auto& r) -> auto& { return r._desc.useGravity; });
  AccessorField(
      type, "collisionDetection", [](auto& r) -> auto& { return r._desc.collisionDetection; });
  AccessorField(
      type, "interpolate", [](auto& r) -> auto& { return r._desc.interpolate; });
  AccessorField(
      type, "drag", [](auto& r) -> auto& { return r._desc.drag; });
  AccessorField(
      type, "angularDrag", [](auto& r) -> auto& { return r._desc.angularDrag; });
  AccessorField(
      type, "constraints",
      [](const Rigidbody& r) {
        // A mask with FreezeRotationX and FreezePositionY set gives FreezePositionY, then
        // FreezeRotationX, whatever order they were listed in.
        std::vector<BodyConstraints> axes;
        for (BodyConstraints axis : SingleConstraints)
          if (r._desc.constraints & axis) axes.push_back(axis);
        return axes;
      },
      [](Rigidbody& r, const std::vector<BodyConstraints>& axes) {
        // Combining with OR makes duplicates harmless and lets a grouped name set several axes; an
        // empty list leaves ConstraintsNone.
        std::uint8_t bits = ConstraintsNone;
        for (BodyConstraints axis : axes) bits = static_cast<std::uint8_t>(bits | axis);
        r._desc.constraints = bits;
      });
  type.Check([](const Rigidbody& r, CheckContext& c) {
    // Written as a negated comparison so that NaN is reported too, which a test for mass <= 0
    // would let through.
    if (!(r._desc.mass > 0)) c.Problem("mass", "must be above 0");
    if (r._desc.drag < 0) c.Problem("drag", "must be at least 0");
    if (r._desc.angularDrag < 0) c.Problem("angularDrag", "must be at least 0");
  });
}

}  // namespace skyrend
