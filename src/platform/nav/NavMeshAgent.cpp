/*
 * Keeps a scene object and the NavAgent it wraps in step, in both directions. Enabling binds the
 * system's current mesh, places the agent at the object and registers it; each step then takes in
 * outside pose changes, advances the agent and writes its pose back. The last pose seen or written
 * is remembered, so the component's own writes are not mistaken for a teleport.
 */
#include "platform/nav/NavMeshAgent.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/content/AccessorField.h"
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

// Also serves to swap meshes: the agent is placed afresh from the object's position, and the pose
// is remembered so that the next CatchUp does not warp it again.
void NavMeshAgent::BindMesh(std::shared_ptr<const NavMesh> mesh) {
  _agent.SetNavMesh(std::move(mesh));
  _agent.Warp(Owner().Position());
  AdoptHeading();
  Remember();
}

void NavMeshAgent::AdoptHeading() {
  const glm::vec3 f = Owner().Forward();
  // Heading is in degrees from +z towards +x: forward (0,0,1) gives 0 and (1,0,0) gives 90. A
  // nearly vertical forward has no usable direction on the ground, so the old heading stays.
  if (std::hypot(f.x, f.z) > 1e-4f) _agent.SetHeading(glm::degrees(std::atan2(f.x, f.z)));
}

void NavMeshAgent::Remember() {
  _writtenPoseVersion = Owner().PoseVersion();
  _writtenPosition = Owner().Position();
  _writtenRotation = Owner().Rotation();
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
  const bool ok = _agent.Warp(position);
  WritePose();
  return ok;
}

// Catching up first makes the offset start from where the object is now, not from where the agent
// last left it.
void NavMeshAgent::Move(const glm::vec3& offset) {
  CatchUp();
  _agent.Move(offset);
  WritePose();
}

void NavMeshAgent::Step(float dt) {
  CatchUp();
  _agent.Update(dt);
  WritePose();
}

// The version is a cheap first test; the comparisons then tell which part changed. They can be
// exact because Remember stored values read back from the object itself.
void NavMeshAgent::CatchUp() {
  SceneObject& o = Owner();
  if (o.PoseVersion() == _writtenPoseVersion) return;
  // Only a new position is a teleport (it drops the path); a new rotation is where the agent now faces.
  if (o.Position() != _writtenPosition) _agent.Warp(o.Position());
  if (o.Rotation() != _writtenRotation) AdoptHeading();
  Remember();
}

// Off the mesh the object keeps its position. The rotation is built from the heading alone, so
// pitch and roll are reset while updateRotation is on. Remember must come after both writes, to
// record the version they produce.
void NavMeshAgent::WritePose() {
  SceneObject& o = Owner();
  if (_agent.IsOnNavMesh()) o.SetPosition(_agent.Position());
  if (_updateRotation) o.SetRotation(MathUtil::EulerToQuat({0.0f, _agent.Heading(), 0.0f}));
  Remember();
}

void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent>& type) {
  // The agent's setters refuse negative settings by throwing; content gets a problem line instead.
  using Setter = void (NavAgent::*)(float);
  auto setting = [&type](const char* name, float (NavAgent::*get)() const, Setter set) {
    AccessorField(
        type, name, [get](const NavMeshAgent& a) { return (a._agent.*get)(); },
        [set](NavMeshAgent& a, float v) -> std::string {
          // Written as a negation so that NaN, for which every comparison is false, is refused as
          // well.
          if (!(v >= 0)) return "must be at least 0";
          (a._agent.*set)(v);
          return {};
        });
  };
  setting("speed", &NavAgent::Speed, &NavAgent::SetSpeed);
  setting("angularSpeed", &NavAgent::AngularSpeed, &NavAgent::SetAngularSpeed);
  setting("acceleration", &NavAgent::Acceleration, &NavAgent::SetAcceleration);
  setting("stoppingDistance", &NavAgent::StoppingDistance, &NavAgent::SetStoppingDistance);
  AccessorField(
      type, "autoBraking", [](const NavMeshAgent& a) { return a._agent.AutoBraking(); },
      [](NavMeshAgent& a, bool v) { a._agent.SetAutoBraking(v); });
  // Area numbers, as the navigation bake numbers them (0 "Walkable", 1 "Not Walkable", 2..31 named by the
  // game).
  AccessorField(
      type, "areaMask",
      [](const NavMeshAgent& a) {
        std::vector<int> areas;
        for (int area = 0; area < NavAreas::Count; ++area)
          if (a._agent.AreaMask() & NavAreas::MaskOf(area)) areas.push_back(area);
        return areas;
      },
      [](NavMeshAgent& a, const std::vector<int>& areas) -> std::string {
        // Collected locally and set only once the whole list has passed, so a bad number leaves
        // the agent's mask as it was. Duplicates do no harm, and an empty list gives mask 0.
        std::uint32_t mask = 0;
        for (int area : areas) {
          if (area < 0 || area >= NavAreas::Count)
            return "area " + std::to_string(area) + " does not exist (areas go from 0 to 31)";
          mask |= NavAreas::MaskOf(area);
        }
        a._agent.SetAreaMask(mask);
        return {};
      });
  type.Field("updateRotation", &NavMeshAgent::_updateRotation);
}

}  // namespace skyrend
