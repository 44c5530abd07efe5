/*
 * Builds the primitive meshes that content asks for by name. A shape function checks its sizes and
 * feeds corners into a Builder, whose Finish copies the collected arrays into a Mesh. Box,
 * Cylinder and Cone give neighbouring faces separate vertices for hard edges, while Sphere and
 * Capsule pass a profile to Revolve, which shares vertices for smooth shading. The ByName
 * functions pick the shape, and the sized one converts a bounding size into that shape's own
 * parameters.
 */
#include "platform/render/MeshPrimitives.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "platform/Errors.h"

namespace skyrend {

namespace {

constexpr float Pi = 3.14159265358979f;

void RequirePositive(float value, const char* name) {
  // The negated comparison also rejects NaN; infinity passes it and needs the second test.
  if (!(value > 0.0f) || !std::isfinite(value)) throw ArgumentOutOfRangeError(name, "must be above 0");
}

// Collects vertices and triangles; winding is fixed from the outward direction so no shape can get it wrong.
struct Builder {
  // The first three arrays run in parallel and grow only through Vertex; triangles holds indices
  // into them.
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<std::uint32_t> triangles;

  std::uint32_t Vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    vertices.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    return static_cast<std::uint32_t>(vertices.size() - 1);
  }
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& outward) {
    // For a (0,0,0), b (1,0,0), c (0,0,1) and outward +Y, the cross product is (0,-1,0). The dot
    // product is -1, so b and c swap and the face points up. Only the sign of the dot product
    // counts, so outward need not be a unit vector.
    glm::vec3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    if (glm::dot(face, outward) < 0.0f) std::swap(b, c);
    triangles.insert(triangles.end(), {a, b, c});
  }
  // A flat quad p0..p3 in order around its edge.
  void FlatQuad(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                const glm::vec3& normal) {
    auto a = Vertex(p0, normal, {0, 0});
    auto b = Vertex(p1, normal, {0, 1});
    auto c = Vertex(p2, normal, {1, 1});
    auto d = Vertex(p3, normal, {1, 0});
    // Both triangles share the diagonal from p0 to p2, which is why the corners must come in order
    // around the edge.
    Triangle(a, b, c, normal);
    Triangle(a, c, d, normal);
  }
  // A flat fan around `center` closing the ring `ring` (a cap).
  void FlatCap(const glm::vec3& center, const std::vector<glm::vec3>& ring, const glm::vec3& normal) {
    auto c = Vertex(center, normal, {0.5f, 0.5f});
    std::vector<std::uint32_t> ids;
    for (const auto& p : ring) {
      glm::vec3 d = p - center;
      // Offsets are not divided by the radius: a cap of radius 0.5 just fills 0 to 1, while radius
      // 1 runs from -0.5 to 1.5.
      ids.push_back(Vertex(p, normal, {0.5f + d.x, 0.5f + d.z}));
    }
    // The modulo closes the fan: with three ring points the last triangle joins point 2 to point
    // 0.
    for (size_t i = 0; i < ids.size(); ++i) Triangle(c, ids[i], ids[(i + 1) % ids.size()], normal);
  }
  std::shared_ptr<Mesh> Finish(const char* name) {
    auto mesh = std::make_shared<Mesh>(name);
    // Vertices go first, since the mesh checks the other arrays against their count.
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetUvs(uvs);
    mesh->SetTriangles(triangles);
    return mesh;
  }
};

std::vector<glm::vec3> Ring(float radius, float y, int segments) {
  std::vector<glm::vec3> ring;
  for (int i = 0; i < segments; ++i) {
    // The angle starts at +Z and turns toward +X, so four segments give +Z, +X, -Z, -X. The first
    // point is not repeated at the end; callers wrap their index instead.
    float a = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(segments);
    ring.emplace_back(std::sin(a) * radius, y, std::cos(a) * radius);
  }
  return ring;
}

// A smooth surface of revolution: rows of (radius, y) from bottom to top, normals from `normalOf`.
template <class NormalOf>
void Revolve(Builder& b, const std::vector<glm::vec2>& profile, int segments, NormalOf normalOf) {
  // Lets the surface follow vertices already in the builder. The profile needs at least two rows,
  // as the texture coordinate divides by the row count less one.
  const auto base = static_cast<std::uint32_t>(b.vertices.size());
  const int columns = segments + 1;  // the seam is doubled so texture coordinates can wrap
  for (size_t row = 0; row < profile.size(); ++row)
    for (int col = 0; col < columns; ++col) {
      float a = 2.0f * Pi * static_cast<float>(col) / static_cast<float>(segments);
      glm::vec3 p(std::sin(a) * profile[row].x, profile[row].y, std::cos(a) * profile[row].x);
      b.Vertex(p, normalOf(p),
               {static_cast<float>(col) / static_cast<float>(segments),
                static_cast<float>(row) / static_cast<float>(profile.size() - 1)});
    }
  for (size_t row = 0; row + 1 < profile.size(); ++row)
    for (int col = 0; col < segments; ++col) {
      // With 16 segments a row has 17 columns, so row 2, column 3 gives i0 = 37, i1 = 38 and, one
      // row up, j0 = 54, j1 = 55.
      auto i0 = base + static_cast<std::uint32_t>(row * columns + col);
      auto i1 = i0 + 1;
      auto j0 = i0 + static_cast<std::uint32_t>(columns);
      auto j1 = j0 + 1;
      glm::vec3 outward = b.normals[i0] + b.normals[i1] + b.normals[j0] + b.normals[j1];
      // Rows of zero radius (the poles) would make empty triangles.
      if (profile[row].x > 0.0f) b.Triangle(i0, j0, i1, outward);
      // At a pole a quad shrinks to one triangle, so each half is kept only if its own row has a
      // radius. A sphere of 16 segments and 12 rings has 384 - 32 = 352 triangles.
      if (profile[row + 1].x > 0.0f) b.Triangle(i1, j0, j1, outward);
    }
}

}  // namespace

std::shared_ptr<Mesh> MeshPrimitives::Box(const glm::vec3& size) {
  RequirePositive(size.x, "size");
  RequirePositive(size.y, "size");
  RequirePositive(size.z, "size");
  glm::vec3 h = size * 0.5f;
  Builder b;
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.0f, 1.0f}) {
      glm::vec3 n(0.0f);
      n[axis] = sign;
      // The two other axes span the face: for Y (1) they are Z (2) and X (0).
      int u = (axis + 1) % 3, v = (axis + 2) % 3;
      glm::vec3 c = n * h[axis];
      glm::vec3 du(0.0f), dv(0.0f);
      du[u] = h[u];
      dv[v] = h[v];
      // For size (2, 4, 6) and the +Y face, c is (0,2,0), du (0,0,3) and dv (1,0,0), so the
      // corners are (-1,2,-3), (1,2,-3), (1,2,3), (-1,2,3). Opposite faces get the same corner
      // order; Triangle turns the winding where needed.
      b.FlatQuad(c - du - dv, c - du + dv, c + du + dv, c + du - dv, n);
    }
  return b.Finish("Box");
}

std::shared_ptr<Mesh> MeshPrimitives::Plane(const glm::vec2& size, int subdivisions) {
  RequirePositive(size.x, "size");
  RequirePositive(size.y, "size");
  // Counts below 1 act as 1, which also keeps the divisions by n valid.
  int n = std::max(1, subdivisions);
  Builder b;
  const glm::vec3 up(0, 1, 0);
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) {
      float fx = static_cast<float>(x) / static_cast<float>(n),
            fz = static_cast<float>(z) / static_cast<float>(n);
      // The second size component runs along Z. Quads can share grid vertices because the normal
      // is the same everywhere.
      b.Vertex({(fx - 0.5f) * size.x, 0.0f, (fz - 0.5f) * size.y}, up, {fx, fz});
    }
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      // Rows hold n + 1 vertices: for n = 2, the quad at x = 0, z = 1 has i = 3 and j = 6, giving
      // triangles 3,6,4 and 4,6,7.
      auto i = static_cast<std::uint32_t>(z * (n + 1) + x);
      auto j = i + static_cast<std::uint32_t>(n + 1);
      b.Triangle(i, j, i + 1, up);
      b.Triangle(i + 1, j, j + 1, up);
    }
  return b.Finish("Plane");
}

std::shared_ptr<Mesh> MeshPrimitives::Cylinder(float radius, float height, int segments) {
  RequirePositive(radius, "radius");
  RequirePositive(height, "height");
  // Three sides are the least that enclose a volume. With two, the ring points lie opposite each
  // other and the midpoint below falls on the axis, leaving no direction to normalise.
  int s = std::max(3, segments);
  auto bottom = Ring(radius, -height * 0.5f, s);
  auto top = Ring(radius, height * 0.5f, s);
  Builder b;
  for (int i = 0; i < s; ++i) {
    int k = (i + 1) % s;
    // The direction to the middle of the edge is perpendicular to the flat side, unlike the
    // direction to either corner.
    glm::vec3 mid = (bottom[i] + bottom[k]) * 0.5f;
    glm::vec3 n = glm::normalize(glm::vec3(mid.x, 0.0f, mid.z));
    b.FlatQuad(bottom[i], top[i], top[k], bottom[k], n);
  }
  b.FlatCap({0, height * 0.5f, 0}, top, {0, 1, 0});
  b.FlatCap({0, -height * 0.5f, 0}, bottom, {0, -1, 0});
  return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> MeshPrimitives::Cone(float radius, float height, int segments) {
  RequirePositive(radius, "radius");
  RequirePositive(height, "height");
  int s = std::max(3, segments);
  auto base = Ring(radius, -height * 0.5f, s);
  const glm::vec3 apex(0, height * 0.5f, 0);
  Builder b;
  for (int i = 0; i < s; ++i) {
    const glm::vec3& p = base[i];
    const glm::vec3& q = base[(i + 1) % s];
    glm::vec3 mid = (p + q) * 0.5f;
    glm::vec3 outward(mid.x, 0.0f, mid.z);
    // The true face normal, which tilts upward with the slope. Its sign depends on the order of p
    // and q, so the horizontal outward direction decides whether to flip it.
    glm::vec3 n = glm::normalize(glm::cross(q - p, apex - p));
    if (glm::dot(n, outward) < 0.0f) n = -n;
    auto a = b.Vertex(p, n, {0, 0});
    auto c = b.Vertex(q, n, {1, 0});
    // The apex is added again for each side, as a shared one could hold only one normal.
    auto d = b.Vertex(apex, n, {0.5f, 1});
    b.Triangle(a, c, d, n);
  }
  b.FlatCap({0, -height * 0.5f, 0}, base, {0, -1, 0});
  return b.Finish("Cone");
}

std::shared_ptr<Mesh> MeshPrimitives::Sphere(float radius, int segments, int rings) {
  RequirePositive(radius, "radius");
  int s = std::max(3, segments), r = std::max(2, rings);
  std::vector<glm::vec2> profile;
  for (int i = 0; i <= r; ++i) {
    float phi = Pi * static_cast<float>(i) / static_cast<float>(r);  // 0 at the bottom pole
    float ring = std::sin(phi) * radius;
    // In floats the sine of Pi is not exactly 0, and Revolve recognises a pole only by a radius of
    // exactly 0.
    profile.emplace_back(i == 0 || i == r ? 0.0f : ring, -std::cos(phi) * radius);
  }
  Builder b;
  Revolve(b, profile, s, [](const glm::vec3& p) { return glm::normalize(p); });
  return b.Finish("Sphere");
}

std::shared_ptr<Mesh> MeshPrimitives::Capsule(float radius, float height, int segments, int rings) {
  RequirePositive(radius, "radius");
  RequirePositive(height, "height");
  int s = std::max(3, segments), r = std::max(1, rings);
  // Height 2 with radius 0.5 gives 0.5. A height below the diameter gives 0, and so a sphere; a
  // negative value would also hand std::clamp reversed limits.
  const float half = std::max(height * 0.5f - radius, 0.0f);  // half the straight part
  std::vector<glm::vec2> profile;
  for (int i = 0; i <= r; ++i) {  // bottom cap, pole to equator
    float phi = 0.5f * Pi * static_cast<float>(i) / static_cast<float>(r);
    profile.emplace_back(i == 0 ? 0.0f : std::sin(phi) * radius, -half - std::cos(phi) * radius);
  }
  // The equator appears in both caps on purpose: the band between its two rows is the straight
  // side.
  for (int i = 0; i <= r; ++i) {  // top cap, equator to pole
    float phi = 0.5f * Pi + 0.5f * Pi * static_cast<float>(i) / static_cast<float>(r);
    profile.emplace_back(i == r ? 0.0f : std::sin(phi) * radius, half - std::cos(phi) * radius);
  }
  Builder b;
  Revolve(b, profile, s, [half](const glm::vec3& p) {
    // The nearest point on the axis between the cap centres. With half = 0.5, the side point (0.5,
    // 0.2, 0) gets centre (0, 0.2, 0) and normal (1, 0, 0), while the top pole (0, 1, 0) gets
    // centre (0, 0.5, 0) and points straight up.
    glm::vec3 center(0.0f, std::clamp(p.y, -half, half), 0.0f);
    glm::vec3 d = p - center;
    float length = glm::length(d);
    return length > 0.0f ? d / length : glm::vec3(0, p.y >= 0 ? 1.0f : -1.0f, 0);
  });
  return b.Finish("Capsule");
}

namespace {
std::string Lower(std::string_view name) {
  std::string lower(name);
  // Taken as unsigned char because std::tolower is undefined for negative values other than EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}
float Or(float value, float fallback) {
  // Negative numbers and NaN take the fallback as well, so they do not reach RequirePositive;
  // infinity passes through and throws there.
  return value > 0.0f ? value : fallback;
}
}  // namespace

std::shared_ptr<Mesh> MeshPrimitives::ByName(std::string_view name) {
  const std::string lower = Lower(name);
  if (lower == "box" || lower == "cube") return Box();
  if (lower == "plane") return Plane();
  if (lower == "cylinder") return Cylinder();
  if (lower == "cone") return Cone();
  if (lower == "sphere") return Sphere();
  if (lower == "capsule") return Capsule();
  return nullptr;
}

std::shared_ptr<Mesh> MeshPrimitives::ByName(std::string_view name, const glm::vec3& size, int segments) {
  const std::string lower = Lower(name);
  // The defaults here are those of the shapes' own functions, so that a size of 0 changes nothing.
  if (lower == "box" || lower == "cube") return Box({Or(size.x, 1.0f), Or(size.y, 1.0f), Or(size.z, 1.0f)});
  // A plane has no thickness, so size.y is ignored.
  if (lower == "plane") return Plane({Or(size.x, 10.0f), Or(size.z, 10.0f)});
  // For round shapes x is the diameter, hence the halving, and z is ignored: (3, 0, 0) gives
  // radius 1.5 and height 2.
  if (lower == "cylinder") return Cylinder(Or(size.x, 1.0f) * 0.5f, Or(size.y, 2.0f), segments);
  if (lower == "cone") return Cone(Or(size.x, 1.0f) * 0.5f, Or(size.y, 1.0f), segments);
  // Rings scale with segments so that 16 gives the default 12. Multiplying first keeps the integer
  // division from losing more: 6 gives 4, not 0.
  if (lower == "sphere") return Sphere(Or(size.x, 1.0f) * 0.5f, segments, std::max(2, segments * 3 / 4));
  if (lower == "capsule")
    return Capsule(Or(size.x, 1.0f) * 0.5f, Or(size.y, 2.0f), segments, std::max(1, segments / 2));
  return nullptr;
}

bool MeshPrimitives::IsKnownName(std::string_view name) {
  const std::string lower = Lower(name);
  // Keep this list in step with both ByName functions and KnownNames; a name added in one place is
  // not picked up by the others.
  for (const char* known : {"box", "cube", "plane", "cylinder", "cone", "sphere", "capsule"})
    if (lower == known) return true;
  return false;
}

const char* MeshPrimitives::KnownNames() {
  return "box, cube, plane, cylinder, cone, sphere, capsule";
}

}  // namespace skyrend
