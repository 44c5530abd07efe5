/*
 * Checks a shape named by content and builds its mesh through MeshPrimitives only when the check
 * finds nothing wrong.
 */
#include "platform/render/PrimitiveMesh.h"

#include <fmt/format.h>
#include <cmath>

#include "platform/render/MeshPrimitives.h"

namespace skyrend {

// An empty shape is no problem, so Build tests for it separately.
std::string PrimitiveMesh::Problem() const {
  if (IsEmpty()) return {};
  if (!MeshPrimitives::IsKnownName(primitive))
    return fmt::format("unknown primitive '{}' (one of {})", primitive, MeshPrimitives::KnownNames());
  for (int axis = 0; axis < 3; ++axis)
    if (!(size[axis] >= 0.0f) || !std::isfinite(size[axis]))
      return fmt::format("size {} is negative (0 keeps the shape's default)", "xyz"[axis]);
  if (segments < MinSegments || segments > MaxSegments)
    return fmt::format("segments must be from {} to {}", MinSegments, MaxSegments);
  return {};
}

std::shared_ptr<Mesh> PrimitiveMesh::Build() const {
  if (IsEmpty() || !Problem().empty()) return nullptr;
  return MeshPrimitives::ByName(primitive, size, segments);
}

}  // namespace skyrend
