#pragma once
// What a collider is made of. Sizes are in the collider object's local space: the object's lossy scale
// multiplies them (a box's size per axis; a sphere's radius by the largest scale component; a capsule's
// radius by the larger of the two components across its axis and its height by the component along it).
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>

#include "platform/physics/CollisionMesh.h"
#include "platform/physics/PhysicsIds.h"

namespace skyrend {

enum class ColliderShape : std::uint8_t { Box, Sphere, Capsule, Mesh };

enum class CapsuleAxis : std::uint8_t { X = 0, Y = 1, Z = 2 };

struct ColliderShapeDesc {
  ColliderShape kind = ColliderShape::Box;
  glm::vec3 center{0.0f};  // box, sphere, capsule: offset from the object's origin
  glm::vec3 size{1.0f};    // box: full edge lengths
  float radius = 0.5f;     // sphere, capsule
  float height = 2.0f;     // capsule: tip to tip, never less than two radii
  CapsuleAxis axis = CapsuleAxis::Y;
  // Mesh: triangles in the object's local space. A mesh collider that is static collides as its triangles
  // (two-sided); one attached to a body, or marked convex, collides as the convex hull of its vertices.
  std::shared_ptr<const CollisionMesh> mesh;
  bool convex = false;

  static ColliderShapeDesc Box(glm::vec3 center, glm::vec3 size) {
    ColliderShapeDesc d;
    d.kind = ColliderShape::Box;
    d.center = center;
    d.size = size;
    return d;
  }
  static ColliderShapeDesc Sphere(glm::vec3 center, float radius) {
    ColliderShapeDesc d;
    d.kind = ColliderShape::Sphere;
    d.center = center;
    d.radius = radius;
    return d;
  }
  static ColliderShapeDesc Capsule(glm::vec3 center, float radius, float height, CapsuleAxis axis) {
    ColliderShapeDesc d;
    d.kind = ColliderShape::Capsule;
    d.center = center;
    d.radius = radius;
    d.height = height;
    d.axis = axis;
    return d;
  }
  static ColliderShapeDesc Mesh(std::shared_ptr<const CollisionMesh> mesh, bool convex = false) {
    ColliderShapeDesc d;
    d.kind = ColliderShape::Mesh;
    d.mesh = std::move(mesh);
    d.convex = convex;
    return d;
  }
};

struct ColliderDesc {
  ColliderShapeDesc shape;
  bool isTrigger = false;
  bool enabled = true;
  int layer = 0;
  std::uint64_t userData = 0;
  // World pose and lossy scale of the collider's object (see PhysicsWorld::SetColliderPose).
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  BodyId body;  // attach at creation; none = static
};

}  // namespace skyrend
