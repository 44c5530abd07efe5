/*
 * Walks the scene tree from its roots and turns colliders into triangles and cut-out volumes for
 * the bake. Each object hands its area down to its children unless a tag replaces it. Mesh
 * colliders contribute their own triangles, while the other shapes are approximated by a box whose
 * corners are moved to world space. Those corners then serve twice, as the box's faces and as the
 * outline of an obstacle volume.
 */
#include "platform/nav/NavSourceCollector.h"

#include <algorithm>
#include <array>

#include "platform/nav/NavMeshArea.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionMesh.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace skyrend {

namespace {

// The 8 corners of a local box, in world space.
std::array<glm::vec3, 8> BoxCorners(const SceneObject& o, const glm::vec3& center, const glm::vec3& size) {
  std::array<glm::vec3, 8> c;
  const glm::vec3 h = size * 0.5f;
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i choose the x, y and z side, so corner 5 is +x, -y, +z. The face table
    // in AddBox relies on this numbering.
    glm::vec3 local = center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    c[static_cast<size_t>(i)] = o.TransformPoint(local);
  }
  return c;
}

// Each quad is split along the diagonal from its first to its third corner, giving 12 triangles a
// box. The first face, 0, 1, 3, 2, is the one with bit 2 clear, the local -z side.
void AddBox(NavMeshSource& source, const std::array<glm::vec3, 8>& c, int area) {
  // Faces as corner index quads; winding does not matter to the builder.
  static constexpr int Faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                      {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (auto& f : Faces) {
    source.AddTriangle(c[f[0]], c[f[1]], c[f[2]], area);
    source.AddTriangle(c[f[0]], c[f[2]], c[f[3]], area);
  }
}

// Monotone chain: after sorting by x then y, one pass builds the lower edge and a second, running
// backwards, the upper. A cross product of zero also pops a point, so duplicates and points along
// an edge vanish. Points all on one line leave fewer than 3, which the caller rejects.
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> p) {
  std::sort(p.begin(), p.end(), [](auto a, auto b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (p.size() < 3) return p;
  auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  std::vector<glm::vec2> h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // The limit t keeps this pass from popping points of the finished lower edge. The walk starts at
  // the second-last point, as the last already ends that edge.
  for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // The upper edge finishes on the starting point, so that repeat is dropped.
  h.resize(k - 1);
  return h;
}

// minHeight 0 cuts out any box (an area tagged Not Walkable); otherwise only what an agent cannot stand in.
void AddObstacleVolume(NavMeshSource& source, const std::array<glm::vec3, 8>& c, float minHeight) {
  float minY = c[0].y, maxY = c[0].y;
  std::vector<glm::vec2> footprint;
  for (auto& p : c) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
    footprint.push_back({p.x, p.z});
  }
  // With an agent height of 2, a box 0.5 tall stops here and one 3 tall goes on.
  if (maxY - minY < minHeight) return;  // a slab or step: its top is floor
  footprint = ConvexHull(std::move(footprint));
  if (footprint.size() < 3) return;
  NavVolume v;
  v.footprint = std::move(footprint);
  v.minY = minY;
  // The small lift keeps the top face inside the range despite rounding.
  v.maxY = maxY + 0.01f;
  v.area = NavAreas::NotWalkable;
  source.AddVolume(std::move(v));
}

// An inactive object, or one whose tag ignores the build, takes its whole subtree out. The area is
// passed by value, so a tag affects this object and its descendants but not its siblings.
void CollectObject(const SceneObject& o, NavMeshSource& source, const NavBuildSettings& settings, int area) {
  if (!o.ActiveSelf()) return;
  if (auto* tag = o.GetComponent<NavMeshArea>()) {
    if (tag->IgnoreFromBuild()) return;
    area = tag->Area();
  }
  for (auto& comp : o.Components()) {
    auto* c = dynamic_cast<const Collider*>(comp.get());
    if (!c || !c->Enabled() || c->IsTrigger() || o.GetComponentInParent<Rigidbody>()) continue;
    const ColliderShapeDesc shape = c->ShapeDesc();
    if (shape.kind == ColliderShape::Mesh) {
      if (!shape.mesh) continue;
      std::vector<glm::vec3> world;
      for (const glm::vec3& v : shape.mesh->Vertices()) world.push_back(o.TransformPoint(v));
      // Mesh colliders get triangles only; the continue below skips the obstacle volume.
      source.AddMesh(world, shape.mesh->Indices(), area);
      continue;
    }
    glm::vec3 size = shape.size;
    if (shape.kind == ColliderShape::Sphere) size = glm::vec3(shape.radius * 2);
    if (shape.kind == ColliderShape::Capsule) {
      size = glm::vec3(shape.radius * 2);
      // The axis doubles as a vector index. Radius 0.5 and height 2 along Y give a box of 1 x 2 x
      // 1; a height below the diameter is raised to it, leaving a cube.
      size[static_cast<int>(shape.axis)] = std::max(shape.height, shape.radius * 2);
    }
    auto corners = BoxCorners(o, shape.center, size);
    AddBox(source, corners, area);
    AddObstacleVolume(source, corners, area == NavAreas::NotWalkable ? 0.0f : settings.agentHeight);
  }
  for (const SceneObject* child : o.Children()) CollectObject(*child, source, settings, area);
}

}  // namespace

NavMeshSource NavSourceCollector::Collect(const Scene& scene, const NavBuildSettings& settings) {
  NavMeshSource source;
  source.Settings() = settings;
  for (const SceneObject* root : scene.RootObjects())
    CollectObject(*root, source, settings, NavAreas::Walkable);
  return source;
}

}  // namespace skyrend
