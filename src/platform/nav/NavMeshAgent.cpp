#include "platform/nav/NavMeshAgent.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/math/MathUtil.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/scene/World.h"

namespace skyrend {

void NavMeshAgent::OnEnable() {
  auto& nav = GetWorld().System<NavigationSystem>();
  BindMesh(nav.Mesh());
  nav.Add(*this);
}

void NavMeshAgent::OnDisable() {
  GetWorld().System<NavigationSystem>().Remove(*this);
}

void NavMeshAgent::BindMesh(std::shared_ptr<const NavMesh> mesh) {
  _agent.SetNavMesh(std::move(mesh));
  _agent.Warp(Owner().Position());
  const glm::vec3 f = Owner().Forward();
  if (std::hypot(f.x, f.z) > 1e-4f) _agent.SetHeading(glm::degrees(std::atan2(f.x, f.z)));
  _writtenPoseVersion = Owner().PoseVersion();
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
  const bool ok = _agent.Warp(position);
  WritePose();
  return ok;
}

void NavMeshAgent::Move(const glm::vec3& offset) {
  _agent.Move(offset);
  WritePose();
}

void NavMeshAgent::Step(float dt) {
  if (Owner().PoseVersion() != _writtenPoseVersion) _agent.Warp(Owner().Position());
  _agent.Update(dt);
  WritePose();
}

void NavMeshAgent::WritePose() {
  SceneObject& o = Owner();
  if (_agent.IsOnNavMesh()) o.SetPosition(_agent.Position());
  if (_updateRotation) o.SetRotation(MathUtil::EulerToQuat({0.0f, _agent.Heading(), 0.0f}));
  _writtenPoseVersion = o.PoseVersion();
}

NavigationSystem::NavigationSystem(World& world) : _world(world) {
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
  for (NavMeshAgent*& a : _agents)
    if (a == &agent) a = nullptr;
}

void NavigationSystem::Step(float dt) {
  for (size_t i = 0; i < _agents.size(); ++i)
    if (NavMeshAgent* a = _agents[i]) {
      try {
        a->Step(dt);
      } catch (const std::exception& e) {
        World::ReportHookError("navigation", a->Name(), &e);
      }
    }
  std::erase(_agents, nullptr);
}

}  // namespace skyrend
