#pragma once
// A walker on a navigation mesh. It knows nothing of scene objects: its owner steps it once a frame with
// Update and copies Position (and, if wanted, Heading) onto whatever it moves. Paths are computed at once, so
// a path is never pending and RemainingDistance is the path's length as soon as SetDestination returns.
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/nav/NavAreas.h"
#include "platform/nav/NavLocation.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavPath.h"

namespace skyrend {

class NavAgent {
 public:
  // Places the agent at the mesh point nearest position (see Warp). A null mesh leaves it off any mesh.
  explicit NavAgent(std::shared_ptr<const NavMesh> mesh = nullptr,
                    const glm::vec3& position = glm::vec3(0.0f));

  // Moves to another mesh (or none) and places the agent there at its current position; the path is dropped.
  void SetNavMesh(std::shared_ptr<const NavMesh> mesh);
  const NavMesh* Mesh() const { return _mesh.get(); }

  const glm::vec3& Position() const { return _location.position; }
  // Teleports to the mesh point nearest position (within the mesh's SnapExtents) and drops the path. False,
  // and off the mesh at position itself, when there is none.
  bool Warp(const glm::vec3& position);
  bool IsOnNavMesh() const { return _location.Valid(); }

  // Plans a path to the mesh point nearest target. A target that cannot be reached gives a partial path to
  // the nearest reachable point (still true). False, with no path, when the agent is off the mesh or target
  // has no mesh point nearby (an infinite "not found" sample included).
  bool SetDestination(const glm::vec3& target);
  // The end of the current path (the snapped target, or the reachable end of a partial path).
  const glm::vec3& Destination() const { return _destination; }
  bool HasPath() const { return _hasPath; }
  bool PathPending() const { return false; }
  NavPathStatus PathStatus() const { return _hasPath ? _pathStatus : NavPathStatus::Invalid; }
  // The corners still ahead, the next one first.
  std::vector<glm::vec3> PathCorners() const;
  // Along the path from the current position to its end; 0 without a path. Once the agent has stopped at the
  // stopping distance it is at most StoppingDistance.
  float RemainingDistance() const;
  void ResetPath();

  // Freezes path following (the path is kept); resuming continues it, replanned if the agent was moved
  // meanwhile.
  bool IsStopped() const { return _stopped; }
  void SetStopped(bool stopped);

  float Speed() const { return _speed; }
  void SetSpeed(float speed);
  float AngularSpeed() const { return _angularSpeed; }  // degrees per second
  void SetAngularSpeed(float degreesPerSecond);
  float Acceleration() const { return _acceleration; }
  void SetAcceleration(float acceleration);
  float StoppingDistance() const { return _stoppingDistance; }
  void SetStoppingDistance(float distance);
  // Slows down before the end so the agent stops there instead of overshooting.
  bool AutoBraking() const { return _autoBraking; }
  void SetAutoBraking(bool autoBraking) { _autoBraking = autoBraking; }
  std::uint32_t AreaMask() const { return _areaMask; }
  void SetAreaMask(std::uint32_t areaMask);

  // Heading on the ground in degrees (forward (sin h, cos h) in x, z); turns towards the motion at
  // AngularSpeed.
  float Heading() const { return _heading; }
  void SetHeading(float degrees) { _heading = degrees; }

  // A direct move by offset along the surface, sliding along walls; it never leaves the mesh. Velocity and
  // path are untouched (the path is replanned from the new place when following resumes).
  void Move(const glm::vec3& offset);

  glm::vec3 Velocity() const { return _velocity; }
  // Where path following wants to go this frame, at the speed it wants.
  glm::vec3 DesiredVelocity() const { return _desiredVelocity; }

  // Follows the path for dt seconds and returns the new position. The agent stops once the remaining distance
  // is down to StoppingDistance; the path is kept.
  const glm::vec3& Update(float dt);

 private:
  void ClearMotion();
  bool Plan(const glm::vec3& target);
  float PathDistance() const;
  float DistanceToStop() const;
  void TurnTowards(const glm::vec3& direction, float dt);

  std::shared_ptr<const NavMesh> _mesh;
  NavLocation _location;

  float _speed = 3.5f;
  float _angularSpeed = 120.0f;
  float _acceleration = 8.0f;
  float _stoppingDistance = 0.0f;
  bool _autoBraking = true;
  std::uint32_t _areaMask = NavAreas::AllAreas;

  bool _hasPath = false;
  bool _stopped = false;
  bool _replan = false;
  NavPathStatus _pathStatus = NavPathStatus::Invalid;
  std::vector<glm::vec3> _corners;       // ahead of the agent; _corners.back() is the destination
  std::vector<glm::vec3> _spareCorners;  // the previous path's storage, refilled by the next plan
  std::size_t _nextCorner = 0;
  glm::vec3 _destination{0.0f};
  glm::vec3 _target{0.0f};  // as asked, for replanning
  float _currentSpeed = 0.0f;
  glm::vec3 _velocity{0.0f};
  glm::vec3 _desiredVelocity{0.0f};
  float _heading = 0.0f;
};

}  // namespace skyrend
