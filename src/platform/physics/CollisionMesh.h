#pragma once
// An immutable triangle mesh for mesh colliders, shared between any number of colliders (and worlds). Its
// search tree and convex hull are built once, here, not per collider.
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <vector>

#include "platform/physics/Aabb.h"

namespace skyrend {

class CollisionMesh {
 public:
  // Indices come in threes, one triangle each, counter-clockwise or clockwise alike (triangles are
  // two-sided). Throws ArgumentError for an index count that is not a multiple of three, an index past the
  // vertices or a vertex that is not finite.
  CollisionMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
  ~CollisionMesh();
  CollisionMesh(const CollisionMesh&) = delete;
  CollisionMesh& operator=(const CollisionMesh&) = delete;

  std::span<const glm::vec3> Vertices() const { return _vertices; }
  std::span<const std::uint32_t> Indices() const { return _indices; }
  int TriangleCount() const { return static_cast<int>(_indices.size() / 3); }
  Aabb LocalBounds() const { return _bounds; }

  // Engine side: the physics world's view of the mesh.
  struct Impl;
  const Impl& GetImpl() const { return *_impl; }

 private:
  std::vector<glm::vec3> _vertices;
  std::vector<std::uint32_t> _indices;
  Aabb _bounds;
  std::unique_ptr<Impl> _impl;
};

}  // namespace skyrend
