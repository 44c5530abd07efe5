#pragma once
// Exact queries against one placed collider shape: sweeps, containment and overlaps. Triangle meshes answer
// with their nearest triangle, so each collider gives at most one result.
#include <btBulletDynamicsCommon.h>

#include <glm/vec3.hpp>
#include <optional>

#include "platform/physics/Aabb.h"
#include "platform/physics/internal/ScaledShape.h"

namespace skyrend::physics {

struct PlacedShape {
  const ScaledShape* shape = nullptr;
  const btConvexShape* core = nullptr;  // margin-free convex core; null for a concave mesh
  btTransform world;                    // the shape's frame: its object's pose moved by the shape's offset
};

struct SweepHit {
  double distance = 0.0;
  glm::dvec3 point{0.0};
  glm::dvec3 normal{0.0};
};

// A sphere of radius r (0 for a ray) moving from o along the unit direction d. A sphere cast that starts
// touching the shape hits at distance 0 with normal -d; a ray (isRay) that starts inside a convex shape
// misses. A caller that knows the start is clear of the shape (startsClear) spares the test for it.
std::optional<SweepHit> Sweep(const PlacedShape& placed, glm::dvec3 o, glm::dvec3 d, double maxDistance,
                              double r, bool isRay, bool startsClear = false);
bool OverlapsSphere(const PlacedShape& placed, glm::dvec3 center, double r);
bool Overlaps(const PlacedShape& a, const PlacedShape& b);
Aabb WorldBounds(const PlacedShape& placed);

}  // namespace skyrend::physics
