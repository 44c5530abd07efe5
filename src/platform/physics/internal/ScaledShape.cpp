/*
 * Turns a collider's description and its object's scale into plain dimensions, then turns those
 * into Bullet shapes. MakeScaledShape settles sizes, offset and dormancy, and BuildBulletShapes
 * reads nothing but that result, so both steps share one set of numbers. Mesh data is borrowed
 * through raw pointers, so the described mesh must outlive the ScaledShape and the Bullet shapes
 * built from it.
 */
#include "platform/physics/internal/ScaledShape.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "platform/physics/internal/BulletMath.h"

namespace skyrend::physics {

ScaledShape MakeScaledShape(const ColliderShapeDesc& desc, glm::vec3 scale, bool asHull) {
  ScaledShape s;
  s.kind = desc.kind;
  const glm::dvec3 sc(scale);
  const glm::dvec3 abs = glm::abs(sc);
  // One flattened axis is enough: a scale of (1, 0, 1) makes the collider dormant. The sizes below
  // are still filled in.
  s.dormant = std::min({abs.x, abs.y, abs.z}) < MinScale;
  s.offset = glm::dvec3(desc.center) * sc;
  switch (desc.kind) {
    case ColliderShape::Box:
      s.halfExtents = glm::max(glm::abs(glm::dvec3(desc.size)) * abs * 0.5, glm::dvec3(MinExtent));
      break;
    case ColliderShape::Sphere:
      s.radius = std::max(std::abs(double(desc.radius)) * std::max({abs.x, abs.y, abs.z}), MinExtent);
      break;
    case ColliderShape::Capsule: {
      s.axis = static_cast<int>(desc.axis);
      const int i = (s.axis + 1) % 3, j = (s.axis + 2) % 3;
      // The height includes both caps. For axis 1, radius 0.5, height 2 and scale (1, 3, 2), the
      // radius becomes 1, the height 6 and halfSegment 2. A height below the diameter clamps to 0,
      // leaving a sphere.
      s.radius = std::max(std::abs(double(desc.radius)) * std::max(abs[i], abs[j]), MinExtent);
      const double height = std::abs(double(desc.height)) * abs[s.axis];
      s.halfSegment = std::max(0.0, height * 0.5 - s.radius);
      break;
    }
    case ColliderShape::Mesh:
      s.offset = glm::dvec3(0.0);
      s.meshOwner = desc.mesh.get();
      s.mesh = desc.mesh ? &desc.mesh->GetImpl() : nullptr;
      s.meshScale = sc;
      s.convex = desc.convex || asHull;
      // A mesh without triangles (or, as a hull, without points) has nothing to collide with.
      if (!desc.mesh || (s.convex ? s.mesh->GetHull().points.empty() : s.mesh->tree == nullptr))
        s.dormant = true;
      break;
  }
  return s;
}

const btConvexShape* BulletShapes::Core() const {
  if (boxCore) return boxCore.get();
  if (shape && shape->isConvex()) return static_cast<const btConvexShape*>(shape.get());
  return nullptr;
}

BulletShapes BuildBulletShapes(const ScaledShape& s) {
  BulletShapes out;
  if (s.dormant) return out;
  switch (s.kind) {
    case ColliderShape::Box: {
      out.shape = std::make_unique<btBoxShape>(ToBt(s.halfExtents));
      out.boxCore = std::make_unique<btBoxShape>(ToBt(s.halfExtents));
      // Set after construction, this keeps the outer size and extends the core out to it.
      out.boxCore->setMargin(0.0f);
      break;
    }
    case ColliderShape::Sphere:
      out.shape = std::make_unique<btSphereShape>(static_cast<btScalar>(s.radius));
      break;
    case ColliderShape::Capsule: {
      const auto r = static_cast<btScalar>(s.radius);
      const auto h = static_cast<btScalar>(2.0 * s.halfSegment);
      if (s.axis == 0) {
        out.shape = std::make_unique<btCapsuleShapeX>(r, h);
      } else if (s.axis == 2) {
        out.shape = std::make_unique<btCapsuleShapeZ>(r, h);
      } else {
        out.shape = std::make_unique<btCapsuleShape>(r, h);
      }
      break;
    }
    case ColliderShape::Mesh:
      if (s.convex) {
        const auto& pts = s.mesh->GetHull().points;
        // The points are a flat run of scalars, three to a point, hence the division by 3 and the
        // stride.
        auto hull = std::make_unique<btConvexHullShape>(pts.data(), static_cast<int>(pts.size() / 3),
                                                        static_cast<int>(3 * sizeof(btScalar)));
        hull->setLocalScaling(ToBt(s.meshScale));
        out.shape = std::move(hull);
      } else {
        // The unscaled tree is shared, and this wrapper adds only the scale.
        out.shape = std::make_unique<btScaledBvhTriangleMeshShape>(s.mesh->tree.get(), ToBt(s.meshScale));
      }
      break;
  }
  return out;
}

}  // namespace skyrend::physics
