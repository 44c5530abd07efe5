/*
 * Keeps normals and texture coordinates as long as the vertex list and the indices inside it,
 * raising the version when data changes. SetVertices comes first when building a mesh, because the
 * other setters check their input against the current vertex count. RecalculateNormals needs both
 * vertices and triangles in place.
 */
#include "platform/render/Mesh.h"

#include <glm/geometric.hpp>

#include "platform/Errors.h"

namespace skyrend {

void Mesh::SetVertices(std::span<const glm::vec3> vertices) {
  _vertices.assign(vertices.begin(), vertices.end());
  // Old entries stay: after moving vertices without changing their count, the normals are still
  // those of the old shape until they are set or recalculated.
  _normals.resize(_vertices.size(), glm::vec3(0.0f));
  _uvs.resize(_vertices.size(), glm::vec2(0.0f));
  // One bad index drops the whole list. Cutting a quad 0,1,2, 0,2,3 to three vertices removes both
  // triangles, not just the second.
  for (std::uint32_t index : _triangles)
    if (index >= _vertices.size()) {
      _triangles.clear();
      break;
    }
  RecalculateBounds();
  Changed();
}

void Mesh::SetNormals(std::span<const glm::vec3> normals) {
  if (normals.size() != _vertices.size()) throw ArgumentError("normals", "one normal per vertex is needed");
  _normals.assign(normals.begin(), normals.end());
  Changed();
}

void Mesh::SetUvs(std::span<const glm::vec2> uvs) {
  if (uvs.size() != _vertices.size())
    throw ArgumentError("uvs", "one texture coordinate per vertex is needed");
  _uvs.assign(uvs.begin(), uvs.end());
  Changed();
}

void Mesh::SetTriangles(std::span<const std::uint32_t> indices) {
  if (indices.size() % 3 != 0) throw ArgumentError("triangles", "the index count must be a multiple of 3");
  // The check runs before the assignment, so a throw leaves the old triangles in place.
  for (std::uint32_t index : indices)
    if (index >= _vertices.size()) throw ArgumentError("triangles", "an index points past the vertices");
  _triangles.assign(indices.begin(), indices.end());
  Changed();
}

void Mesh::Clear() {
  _vertices.clear();
  _normals.clear();
  _uvs.clear();
  _triangles.clear();
  _bounds = RenderBounds{};
  Changed();
}

void Mesh::Reserve(std::size_t vertexCount, std::size_t indexCount) {
  _vertices.reserve(vertexCount);
  _normals.reserve(vertexCount);
  _uvs.reserve(vertexCount);
  _triangles.reserve(indexCount);
}

void Mesh::RecalculateNormals() {
  for (auto& n : _normals) n = glm::vec3(0.0f);
  for (size_t t = 0; t + 2 < _triangles.size(); t += 3) {
    const glm::vec3& a = _vertices[_triangles[t]];
    const glm::vec3& b = _vertices[_triangles[t + 1]];
    const glm::vec3& c = _vertices[_triangles[t + 2]];
    // Unnormalised: its length is twice the area, which weights big faces more.
    glm::vec3 face = glm::cross(b - a, c - a);
    for (int k = 0; k < 3; ++k) _normals[_triangles[t + k]] += face;
  }
  for (auto& n : _normals) {
    // A vertex whose faces cancel out also has a sum near zero; the limit avoids dividing by it.
    float length = glm::length(n);
    n = length > 1e-12f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
  }
  Changed();
}

void Mesh::RecalculateBounds() {
  // Starts from a fresh box so that points from the previous vertices do not count.
  _bounds = RenderBounds{};
  for (const auto& v : _vertices) _bounds.Encapsulate(v);
}

}  // namespace skyrend
