/*
 * Checks a triangle mesh once, then prepares what Bullet needs to collide with it. The constructor
 * validates the data, takes the bounds and builds the search tree over the mesh's own arrays. The
 * convex hull waits until GetHull is first called, and the same hull is returned from then on.
 */
#include "platform/physics/CollisionMesh.h"

#include <LinearMath/btConvexHullComputer.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "platform/Errors.h"
#include "platform/physics/internal/CollisionMeshImpl.h"

namespace skyrend {

CollisionMesh::CollisionMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices)
    : _vertices(std::move(vertices)), _indices(std::move(indices)), _impl(std::make_unique<Impl>()) {
  if (_indices.size() % 3 != 0) throw ArgumentError("indices", "index count is not a multiple of three");
  // Must come before the tree is built, because Bullet follows the indices into the vertex array
  // without checking them.
  for (std::uint32_t i : _indices)
    if (i >= _vertices.size())
      throw ArgumentError("indices", "index " + std::to_string(i) + " is past the last vertex");
  for (const glm::vec3& v : _vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
      throw ArgumentError("vertices", "vertex is not finite");

  if (!_vertices.empty()) {
    // Starting from a real vertex keeps the origin out of the bounds of a mesh that lies away from
    // it.
    _bounds.min = _bounds.max = _vertices.front();
    for (const glm::vec3& v : _vertices) {
      _bounds.min = glm::min(_bounds.min, v);
      _bounds.max = glm::max(_bounds.max, v);
    }
  }
  // Points at the member, which stays in place because the class can be neither copied nor moved.
  _impl->source = &_vertices;

  if (!_indices.empty()) {
    // Bullet reads the mesh in place: glm::vec3 is three packed floats, the indices 32-bit integers.
    static_assert(sizeof(glm::vec3) == 3 * sizeof(btScalar));
    _impl->arrays = std::make_unique<btTriangleIndexVertexArray>(
        TriangleCount(), reinterpret_cast<int*>(_indices.data()), static_cast<int>(3 * sizeof(std::uint32_t)),
        static_cast<int>(_vertices.size()), reinterpret_cast<btScalar*>(_vertices.data()),
        static_cast<int>(sizeof(glm::vec3)));
    // The shape keeps only a pointer to the arrays, so both are held in the Impl. Without indices
    // neither is made and the tree stays null.
    _impl->tree = std::make_unique<btBvhTriangleMeshShape>(_impl->arrays.get(), true, true);
  }
}

CollisionMesh::~CollisionMesh() = default;

// The mesh may be shared, so call_once lets one caller build the hull while others arriving
// meanwhile wait for it.
const CollisionMesh::Impl::Hull& CollisionMesh::Impl::GetHull() const {
  std::call_once(hullOnce, [this] {
    if (source->size() < 3) return;
    btConvexHullComputer computer;
    computer.compute(reinterpret_cast<const btScalar*>(source->data()), static_cast<int>(sizeof(glm::vec3)),
                     static_cast<int>(source->size()), 0.0f, 0.0f);
    for (int i = 0; i < computer.vertices.size(); ++i) {
      const btVector3& v = computer.vertices[i];
      hull.vertices.emplace_back(v.x(), v.y(), v.z());
      hull.points.insert(hull.points.end(), {v.x(), v.y(), v.z()});
    }
    for (int f = 0; f < computer.faces.size(); ++f) {
      const btConvexHullComputer::Edge* edge = &computer.edges[computer.faces[f]];
      const int v0 = edge->getSourceVertex();
      int v1 = edge->getTargetVertex();
      edge = edge->getNextEdgeOfFace();
      // Splits the face into a fan around v0 until an edge leads back there: a face 0, 1, 2, 3
      // gives (0, 1, 2) and (0, 2, 3).
      while (edge->getTargetVertex() != v0) {
        const int v2 = edge->getTargetVertex();
        hull.triangles.push_back({v0, v1, v2});
        v1 = v2;
        edge = edge->getNextEdgeOfFace();
      }
    }
    // Solid when some vertex lies off the plane of the first face.
    if (!hull.triangles.empty()) {
      const auto& t = hull.triangles.front();
      const glm::dvec3 n =
          glm::cross(hull.vertices[t[1]] - hull.vertices[t[0]], hull.vertices[t[2]] - hull.vertices[t[0]]);
      // The dot product below is the distance from the plane times this length, so the tolerance
      // is scaled by it too. A vertex 9 units from the origin must lie more than 1e-8 off the
      // plane.
      const double scale = glm::length(n);
      for (const glm::dvec3& v : hull.vertices)
        if (scale > 0.0 &&
            std::abs(glm::dot(v - hull.vertices[t[0]], n)) > 1e-9 * scale * (1.0 + glm::length(v)))
          hull.solid = true;
    }
  });
  return hull;
}

}  // namespace skyrend
