#pragma once
// Triangle mesh data as the renderer uploads it: positions, normals, texture coordinates, indices.
//
// Front faces are wound clockwise seen from outside (the left-handed convention), so a triangle's normal is
// cross(b - a, c - a). Meshes are shared by reference (std::shared_ptr); Version() moves on every change so
// the renderer knows when to upload again. Setters copy into the existing storage: a mesh rebuilt every
// frame with the same vertex count allocates nothing.
#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <string>
#include <vector>

#include "platform/render/RenderBounds.h"

namespace skyrend {

class Mesh {
 public:
  explicit Mesh(std::string name = {}) : _name(std::move(name)) {}

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  const std::vector<glm::vec3>& Vertices() const { return _vertices; }
  const std::vector<glm::vec3>& Normals() const { return _normals; }
  const std::vector<glm::vec2>& Uvs() const { return _uvs; }
  const std::vector<std::uint32_t>& Triangles() const { return _triangles; }
  int VertexCount() const { return static_cast<int>(_vertices.size()); }
  int TriangleCount() const { return static_cast<int>(_triangles.size() / 3); }

  // Normals and texture coordinates follow the vertex count (new entries are zero). Triangles that would
  // point past the new vertices are dropped, as the mesh would not be drawable otherwise.
  void SetVertices(std::span<const glm::vec3> vertices);
  // Throws ArgumentError("normals"/"uvs") when the count differs from the vertex count.
  void SetNormals(std::span<const glm::vec3> normals);
  void SetUvs(std::span<const glm::vec2> uvs);
  // Three indices per triangle, each below the vertex count; throws ArgumentError("triangles") otherwise.
  void SetTriangles(std::span<const std::uint32_t> indices);
  void Clear();
  // Room for this many vertices and triangle indices, so a mesh rebuilt every frame up to that size never
  // allocates.
  void Reserve(std::size_t vertexCount, std::size_t indexCount);

  // Smooth normals: each vertex gets the area-weighted mean of the faces that use it. Vertices that belong
  // to no triangle, or only to degenerate ones, get (0, 1, 0).
  void RecalculateNormals();
  // Local-space box of the vertices; kept current by every setter.
  const RenderBounds& Bounds() const { return _bounds; }

  unsigned long long Version() const { return _version; }

 private:
  void Changed() { ++_version; }
  void RecalculateBounds();

  std::string _name;
  std::vector<glm::vec3> _vertices;
  std::vector<glm::vec3> _normals;
  std::vector<glm::vec2> _uvs;
  std::vector<std::uint32_t> _triangles;
  RenderBounds _bounds;
  unsigned long long _version = 1;
};

}  // namespace skyrend
