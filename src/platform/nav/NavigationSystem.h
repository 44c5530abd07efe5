#pragma once
// The world's navigation: the mesh of the loaded level, nearest-point sampling on it, and the agents,
// which move their objects at the navigation point of the frame (after animation, before OnAfterFrame).
#include <memory>
#include <vector>

#include "platform/nav/NavHit.h"
#include "platform/nav/NavMesh.h"

namespace skyrend {

class NavMeshAgent;
class World;

class NavigationSystem {
 public:
  explicit NavigationSystem(World& world);
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;

  // The mesh agents walk on; null clears it (agents then report being off the mesh).
  void SetNavMesh(std::shared_ptr<const NavMesh> mesh);
  const std::shared_ptr<const NavMesh>& Mesh() const { return _mesh; }

  // Nearest point within a sphere of maxDistance; a miss leaves hit->position infinite.
  bool SamplePosition(const glm::vec3& position, float maxDistance, std::uint32_t areaMask,
                      NavHit* hit) const;

  void Add(NavMeshAgent& agent);
  void Remove(NavMeshAgent& agent);
  // Slots held, live or left by agents removed during the current step.
  std::size_t SlotCount() const { return _agents.size(); }

 private:
  void Step(float dt);
  World& _world;
  std::shared_ptr<const NavMesh> _mesh;
  std::vector<NavMeshAgent*> _agents;
  bool _stepping = false;
};

}  // namespace skyrend
