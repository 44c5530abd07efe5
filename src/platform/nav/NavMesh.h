#pragma once
// A baked navigation mesh ready for queries: nearest-point sampling, rays along the surface and paths.
// Detour stays behind the pimpl. Main thread only: queries share one scratch search state.
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

#include "platform/nav/NavBuildSettings.h"
#include "platform/nav/NavHit.h"
#include "platform/nav/NavLocation.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavPath.h"

namespace skyrend {

class NavMesh {
 public:
  // Throws InvalidOperationError when data is empty or not a sound tile.
  explicit NavMesh(const NavMeshData& data);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  const NavBuildSettings& Settings() const;
  std::uint64_t SourceHash() const;
  int PolygonCount() const;

  // The nearest point of the mesh on areaMask within a sphere of maxDistance around position. On a miss hit
  // gets the infinite position and false is returned. hit may be null.
  bool SamplePosition(const glm::vec3& position, float maxDistance, std::uint32_t areaMask,
                      NavHit* hit) const;
  // Walks a straight line along the surface from the mesh point nearest from towards to. True when a wall or
  // the edge of areaMask stops it short (hit at the stop, with the wall's normal); false when it gets there
  // (hit at to's point on the mesh). A from off the mesh counts as blocked at once. hit may be null.
  bool Raycast(const glm::vec3& from, const glm::vec3& to, std::uint32_t areaMask, NavHit* hit) const;
  // Shortest path between the mesh points nearest from and to (within SnapExtents). True for a complete or a
  // partial path. path may be null.
  bool CalculatePath(const glm::vec3& from, const glm::vec3& to, std::uint32_t areaMask, NavPath* path) const;

  // Building blocks for agents.
  // How far around a point the mesh is searched when placing an agent or a path end: a little more than the
  // clearance the bake keeps from walls, and the agent's height up and down.
  glm::vec3 SnapExtents() const;
  // The nearest mesh point (by true distance) among polygons overlapping the box; invalid when there is none.
  NavLocation FindNearest(const glm::vec3& position, const glm::vec3& halfExtents,
                          std::uint32_t areaMask) const;
  // Slides from towards target along the surface, in short steps, stopping at walls; y follows the surface.
  NavLocation MoveAlongSurface(const NavLocation& from, const glm::vec3& target,
                               std::uint32_t areaMask) const;
  bool FindPath(const NavLocation& from, const glm::vec3& to, std::uint32_t areaMask, NavPath* path) const;
  // The area bit of a polygon; 0 for an unknown one.
  std::uint32_t AreaMaskOf(std::uint64_t polygon) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace skyrend
