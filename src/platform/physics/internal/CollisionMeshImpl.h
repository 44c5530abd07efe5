#pragma once
// The physics world's view of a CollisionMesh: Bullet's triangle arrays and search tree over the mesh's own
// storage, and the convex hull used when the mesh collides as a convex shape.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <glm/vec3.hpp>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/physics/CollisionMesh.h"

namespace skyrend {

struct CollisionMesh::Impl {
  struct Hull {
    std::vector<glm::dvec3> vertices;
    std::vector<std::array<int, 3>> triangles;
    std::vector<btScalar> points;  // the vertices again as x, y, z floats, for Bullet's convex hull shape
    bool solid = false;  // false when the vertices are flat (or fewer than four): a hull without inside
  };

  std::unique_ptr<btTriangleIndexVertexArray> arrays;
  std::unique_ptr<btBvhTriangleMeshShape> tree;  // null for a mesh without triangles

  const Hull& GetHull() const;

 private:
  friend class CollisionMesh;
  const std::vector<glm::vec3>* source = nullptr;
  mutable std::once_flag hullOnce;
  mutable Hull hull;
};

}  // namespace skyrend
