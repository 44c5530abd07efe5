/*
 * Shares one mesh among the registered agents and steps them in registration order from the
 * world's Navigation stage. Agents are held by plain pointer, so each must be removed before it is
 * destroyed. Removal during a step only blanks the slot, which keeps the running index valid.
 */
#include "platform/nav/NavigationSystem.h"

#include <exception>
#include <utility>
#include <vector>

#include "platform/nav/NavMeshAgent.h"
#include "platform/scene/World.h"

namespace skyrend {

NavigationSystem::NavigationSystem(World& world) : _world(world) {
  // The hook captures this, so the system must outlive any run of that stage.
  _world.AddStageHook(FrameStage::Navigation, [this](float dt) { Step(dt); });
}

void NavigationSystem::SetNavMesh(std::shared_ptr<const NavMesh> mesh) {
  _mesh = std::move(mesh);
  for (NavMeshAgent* a : _agents)
    if (a) a->BindMesh(_mesh);
}

bool NavigationSystem::SamplePosition(const glm::vec3& position, float maxDistance, std::uint32_t areaMask,
                                      NavHit* hit) const {
  if (!_mesh) {
    if (hit) *hit = NavHit();
    return false;
  }
  return _mesh->SamplePosition(position, maxDistance, areaMask, hit);
}

void NavigationSystem::Add(NavMeshAgent& agent) {
  for (NavMeshAgent* a : _agents)
    if (a == &agent) return;
  _agents.push_back(&agent);
}

void NavigationSystem::Remove(NavMeshAgent& agent) {
  // An agent leaving during the step leaves a hole, swept after it; between steps its slot goes at once.
  if (_stepping) {
    for (NavMeshAgent*& a : _agents)
      if (a == &agent) a = nullptr;
  } else {
    std::erase(_agents, &agent);
  }
}

void NavigationSystem::Step(float dt) {
  _stepping = true;
  // Indexing and rereading the size let an agent be added mid-step, even if the vector
  // reallocates; the newcomer is stepped in the same pass.
  for (size_t i = 0; i < _agents.size(); ++i)
    if (NavMeshAgent* a = _agents[i]) {
      a->RunGuarded("navigation", [&] { a->Step(dt); });
    }
  _stepping = false;
  std::erase(_agents, nullptr);
}

}  // namespace skyrend
