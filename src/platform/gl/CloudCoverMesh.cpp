/*
 * Walks the rays once to lay down an outer and an inner vertex for each, then again to join
 * neighbouring rays with two triangles. Both loops rely on the same numbering: ray i owns vertex
 * 2i (outer) and 2i + 1 (inner).
 */
#include "platform/gl/CloudCoverMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <numbers>
#include <vector>

#include "platform/render/Mesh.h"

namespace skyrend::gl {

std::shared_ptr<Mesh> BuildCloudCoverMesh(int segments) {
  // Rounded down to a multiple of 8, and at least 8, so that a ray falls on each corner: 70
  // becomes 64, and 5 becomes 8.
  const int n = std::max(8, segments / 8 * 8);
  std::vector<glm::vec3> vertices, normals;
  std::vector<glm::vec2> uvs;
  std::vector<std::uint32_t> triangles;
  for (int i = 0; i < n; ++i) {
    const double angle = 2.0 * std::numbers::pi * i / n;
    const glm::vec2 ray(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)));
    // Where the ray leaves the square.
    const glm::vec2 edge = ray * (0.5f / std::max(std::abs(ray.x), std::abs(ray.y)));
    const glm::vec3 p(edge.x, 0.0f, edge.y);
    const glm::vec2 uv(edge.x + 0.5f, edge.y + 0.5f);
    vertices.insert(vertices.end(), {p, p});
    normals.insert(normals.end(), {glm::vec3(0, 1, 0), glm::vec3(0, 1, 0)});
    uvs.insert(uvs.end(), {uv, glm::vec2(-1.0f, uv.y)});
  }
  // The winding is decided on where the inner vertices end up (towards the centre), not on where they are
  // stored: front faces up, as the plane's.
  const auto placed = [&](std::uint32_t v) { return v % 2 ? vertices[v] * 0.5f : vertices[v]; };
  const auto triangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // As stored, a ray's two vertices coincide and the cross product would be zero; with the inner
    // ones halved it has a sign to test.
    if (glm::cross(placed(b) - placed(a), placed(c) - placed(a)).y < 0.0f) std::swap(b, c);
    triangles.insert(triangles.end(), {a, b, c});
  };
  for (int i = 0; i < n; ++i) {
    const auto outer = static_cast<std::uint32_t>(2 * i), inner = outer + 1;
    // The modulo closes the ring: with 64 rays, ray 63 joins ray 0.
    const auto nextOuter = static_cast<std::uint32_t>(2 * ((i + 1) % n)), nextInner = nextOuter + 1;
    triangle(inner, outer, nextOuter);
    triangle(inner, nextOuter, nextInner);
  }
  auto mesh = std::make_shared<Mesh>("CloudCover");
  mesh->SetVertices(vertices);
  mesh->SetNormals(normals);
  mesh->SetUvs(uvs);
  mesh->SetTriangles(triangles);
  return mesh;
}

}  // namespace skyrend::gl
