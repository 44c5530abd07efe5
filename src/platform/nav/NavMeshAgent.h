#pragma once
// A scene object that walks the navigation mesh. Its position follows the agent, and its rotation too while
// UpdateRotation is on. A position written by anything else is a teleport (the path is dropped); a rotation
// written by anything else is only the way the agent faces from then on.
#include <glm/gtc/quaternion.hpp>

#include "platform/nav/NavAgent.h"
#include "platform/scene/Component.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class NavMeshAgent : public Component {
 public:
  SKYREND_COMPONENT_NAME(NavMeshAgent)

  bool SetDestination(const glm::vec3& target) { return _agent.SetDestination(target); }
  glm::vec3 Destination() const { return _agent.Destination(); }
  float RemainingDistance() const { return _agent.RemainingDistance(); }
  bool HasPath() const { return _agent.HasPath(); }
  bool PathPending() const { return _agent.PathPending(); }
  bool IsOnNavMesh() const { return _agent.IsOnNavMesh(); }
  bool IsStopped() const { return _agent.IsStopped(); }
  void SetStopped(bool stopped) { _agent.SetStopped(stopped); }
  void ResetPath() { _agent.ResetPath(); }
  void Move(const glm::vec3& offset);
  bool Warp(const glm::vec3& position);
  glm::vec3 Velocity() const { return _agent.Velocity(); }
  glm::vec3 DesiredVelocity() const { return _agent.DesiredVelocity(); }

  float Speed() const { return _agent.Speed(); }
  void SetSpeed(float v) { _agent.SetSpeed(v); }
  float AngularSpeed() const { return _agent.AngularSpeed(); }
  void SetAngularSpeed(float v) { _agent.SetAngularSpeed(v); }
  float Acceleration() const { return _agent.Acceleration(); }
  void SetAcceleration(float v) { _agent.SetAcceleration(v); }
  float StoppingDistance() const { return _agent.StoppingDistance(); }
  void SetStoppingDistance(float v) { _agent.SetStoppingDistance(v); }
  bool AutoBraking() const { return _agent.AutoBraking(); }
  void SetAutoBraking(bool v) { _agent.SetAutoBraking(v); }
  std::uint32_t AreaMask() const { return _agent.AreaMask(); }
  void SetAreaMask(std::uint32_t m) { _agent.SetAreaMask(m); }
  bool UpdateRotation() const { return _updateRotation; }
  void SetUpdateRotation(bool v) { _updateRotation = v; }

  // Moves the agent and writes its object's pose; called by the navigation system.
  void Step(float dt);
  void BindMesh(std::shared_ptr<const NavMesh> mesh);

  static void Describe(TypeBuilder<NavMeshAgent>& type);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void CatchUp();
  void WritePose();
  void AdoptHeading();
  void Remember();

  NavAgent _agent;
  bool _updateRotation = true;
  // The pose last written or seen, to tell what others changed since.
  unsigned long long _writtenPoseVersion = 0;
  glm::vec3 _writtenPosition{0.0f};
  glm::quat _writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace skyrend
