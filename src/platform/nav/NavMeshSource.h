#pragma once
// What a navigation mesh is baked from: world-space triangles, each with an area type, and the bake settings.
// It knows nothing of scene objects; whoever gathers the level's geometry fills it in.
#include <glm/vec3.hpp>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/nav/NavAreas.h"
#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavVolume.h"

namespace skyrend {

class NavMeshSource {
 public:
  NavBuildSettings& Settings() { return _settings; }
  const NavBuildSettings& Settings() const { return _settings; }

  // Either winding counts as ground: code-built and imported meshes disagree on it.
  void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, int area = NavAreas::Walkable);
  // indices: three per triangle, into vertices.
  void AddMesh(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> indices,
               int area = NavAreas::Walkable);
  // Marks the walkable surfaces inside the prism with area (Not Walkable removes them, and the agent keeps
  // its radius from the cut). Later volumes win where volumes overlap.
  void AddVolume(NavVolume volume);
  void Clear();

  const std::vector<glm::vec3>& Vertices() const { return _vertices; }
  const std::vector<std::uint32_t>& Indices() const { return _indices; }
  // One area per triangle.
  const std::vector<std::uint8_t>& Areas() const { return _areas; }
  int TriangleCount() const { return static_cast<int>(_areas.size()); }
  const std::vector<NavVolume>& Volumes() const { return _volumes; }

  // Identifies the geometry, areas, volumes and settings: a bake stores it so a loader can tell when it is
  // stale.
  std::uint64_t Hash() const;

 private:
  NavBuildSettings _settings;
  std::vector<glm::vec3> _vertices;
  std::vector<std::uint32_t> _indices;
  std::vector<std::uint8_t> _areas;
  std::vector<NavVolume> _volumes;
};

}  // namespace skyrend
