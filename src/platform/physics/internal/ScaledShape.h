#pragma once
// A collider's shape with its object's scale applied, in the object's (unscaled) frame, and the Bullet shapes
// built from it.
#include <btBulletDynamicsCommon.h>

#include <glm/vec3.hpp>
#include <memory>

#include "platform/physics/ColliderDesc.h"
#include "platform/physics/internal/CollisionMeshImpl.h"

namespace skyrend::physics {

// Scale components below this leave the collider dormant: kept, but out of the world.
inline constexpr double MinScale = 1e-6;
// Bullet shapes are never made thinner than this.
inline constexpr double MinExtent = 1e-4;

struct ScaledShape {
  ColliderShape kind = ColliderShape::Box;
  bool dormant = false;
  glm::dvec3 offset{0.0};       // shape centre in the object's frame
  glm::dvec3 halfExtents{0.0};  // box
  double radius = 0.0;          // sphere, capsule
  double halfSegment = 0.0;     // capsule: half the distance between its cap centres
  int axis = 1;                 // capsule
  const CollisionMesh::Impl* mesh = nullptr;
  const CollisionMesh* meshOwner = nullptr;
  glm::dvec3 meshScale{1.0};
  bool convex = false;  // a mesh colliding as its convex hull

  bool IsConcave() const { return kind == ColliderShape::Mesh && !convex; }
  bool IsHull() const { return kind == ColliderShape::Mesh && convex; }
  glm::dvec3 SegmentA() const {
    glm::dvec3 a(0.0);
    a[axis] = -halfSegment;
    return a;
  }
  glm::dvec3 SegmentB() const {
    glm::dvec3 b(0.0);
    b[axis] = halfSegment;
    return b;
  }
  // Radius of the margin-free core (a point for spheres, a segment for capsules).
  double CoreRadius() const {
    return kind == ColliderShape::Sphere || kind == ColliderShape::Capsule ? radius : 0.0;
  }
};

// asHull: the collider is attached to a body, where a mesh can only collide as its convex hull.
ScaledShape MakeScaledShape(const ColliderShapeDesc& desc, glm::vec3 scale, bool asHull);

// The shape Bullet simulates and sorts into its broadphase, and, for boxes, a margin-free copy that the exact
// overlap tests use as the box itself (Bullet's box keeps its margin inside the given extents, so its
// margin-free core is smaller than the box). Empty for a dormant shape.
struct BulletShapes {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btBoxShape> boxCore;
  // Margin-free convex core for the exact tests; null for a concave mesh.
  const btConvexShape* Core() const;
};
BulletShapes BuildBulletShapes(const ScaledShape& shape);

}  // namespace skyrend::physics
