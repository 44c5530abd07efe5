#include "platform/nav/NavAgent.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

#include "platform/Errors.h"

namespace skyrend {
namespace {

// Closer than this to the stopping point counts as arrived.
constexpr float ArrivalTolerance = 1e-4f;
// A surface move ending farther than this from its aim met a wall.
constexpr float BlockedTolerance = 1e-3f;
// A path across an arena has a few dozen corners at most; both path buffers get room for that when the
// agent is made, so that neither its first plan nor any later one in a running level allocates.
constexpr std::size_t UsualCorners = 32;

bool IsFinite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

void CheckSetting(float value, const char* name) {
  if (!(value >= 0.0f) || !std::isfinite(value)) throw ArgumentOutOfRangeError(name);
}

}  // namespace

NavAgent::NavAgent(std::shared_ptr<const NavMesh> mesh, const glm::vec3& position) : _mesh(std::move(mesh)) {
  _location.position = IsFinite(position) ? position : glm::vec3(0.0f);
  _corners.reserve(UsualCorners);
  _spareCorners.reserve(UsualCorners);
  Warp(position);
}

void NavAgent::SetNavMesh(std::shared_ptr<const NavMesh> mesh) {
  _mesh = std::move(mesh);
  Warp(_location.position);
}

bool NavAgent::Warp(const glm::vec3& position) {
  ResetPath();
  if (!IsFinite(position)) return false;
  NavLocation found = _mesh ? _mesh->FindNearest(position, _mesh->SnapExtents(), _areaMask) : NavLocation{};
  _location = found.Valid() ? found : NavLocation{0, position};
  _destination = _location.position;
  return found.Valid();
}

bool NavAgent::SetDestination(const glm::vec3& target) {
  if (IsOnNavMesh() && IsFinite(target) && Plan(target)) return true;
  ResetPath();
  return false;
}

bool NavAgent::Plan(const glm::vec3& target) {
  // Crowds replan all the time: the new path is written into the storage of the one before the last, so
  // planning allocates only when a path has more corners than any before it.
  NavPath path;
  path.corners.swap(_spareCorners);
  const bool found = _mesh->FindPath(_location, target, _areaMask, &path);
  if (found) _corners.swap(path.corners);
  _spareCorners.swap(path.corners);
  if (!found) return false;
  // The first corner is where the agent stands.
  _nextCorner = _corners.size() > 1 ? 1 : 0;
  _destination = _corners.back();
  _target = target;
  _pathStatus = path.status;
  _hasPath = true;
  _replan = false;
  return true;
}

std::vector<glm::vec3> NavAgent::PathCorners() const {
  if (!_hasPath) return {};
  return {_corners.begin() + static_cast<std::ptrdiff_t>(_nextCorner), _corners.end()};
}

float NavAgent::RemainingDistance() const {
  const float distance = PathDistance();
  // Update stops within the tolerance of the stopping point; callers test arrival as "remaining <= stopping
  // distance", so a stop a rounding error short of it must read as arrived.
  return distance - _stoppingDistance <= ArrivalTolerance ? std::min(distance, _stoppingDistance) : distance;
}

float NavAgent::PathDistance() const {
  if (!_hasPath) return 0.0f;
  float distance = 0.0f;
  glm::vec3 from = _location.position;
  for (std::size_t i = _nextCorner; i < _corners.size(); ++i) {
    distance += glm::distance(from, _corners[i]);
    from = _corners[i];
  }
  return distance;
}

float NavAgent::DistanceToStop() const {
  return PathDistance() - _stoppingDistance;
}

void NavAgent::ResetPath() {
  _hasPath = false;
  _replan = false;
  _corners.clear();
  _nextCorner = 0;
  _pathStatus = NavPathStatus::Invalid;
  _destination = _location.position;
  ClearMotion();
}

void NavAgent::ClearMotion() {
  _currentSpeed = 0.0f;
  _velocity = glm::vec3(0.0f);
  _desiredVelocity = glm::vec3(0.0f);
}

void NavAgent::SetStopped(bool stopped) {
  _stopped = stopped;
  if (stopped) ClearMotion();
}

void NavAgent::SetSpeed(float speed) {
  CheckSetting(speed, "speed");
  _speed = speed;
}

void NavAgent::SetAngularSpeed(float degreesPerSecond) {
  CheckSetting(degreesPerSecond, "angularSpeed");
  _angularSpeed = degreesPerSecond;
}

void NavAgent::SetAcceleration(float acceleration) {
  CheckSetting(acceleration, "acceleration");
  _acceleration = acceleration;
}

void NavAgent::SetStoppingDistance(float distance) {
  CheckSetting(distance, "stoppingDistance");
  _stoppingDistance = distance;
}

void NavAgent::SetAreaMask(std::uint32_t areaMask) {
  _areaMask = areaMask;
  if (_hasPath) _replan = true;
}

void NavAgent::Move(const glm::vec3& offset) {
  if (!IsOnNavMesh() || !IsFinite(offset)) return;
  _location = _mesh->MoveAlongSurface(_location, _location.position + offset, _areaMask);
  // The corners were planned from elsewhere; following them straight from here could run into walls.
  if (_hasPath) _replan = true;
}

const glm::vec3& NavAgent::Update(float dt) {
  if (!(dt > 0.0f) || !std::isfinite(dt)) return _location.position;
  if (!IsOnNavMesh() || !_hasPath || _stopped) {
    ClearMotion();
    return _location.position;
  }
  if (_replan && !Plan(_target)) {
    ResetPath();
    return _location.position;
  }
  const float toStop = DistanceToStop();
  if (toStop <= ArrivalTolerance || _nextCorner >= _corners.size()) {
    ClearMotion();
    return _location.position;
  }

  float wanted = _speed;
  if (_autoBraking) wanted = std::min(wanted, std::sqrt(2.0f * _acceleration * toStop));
  const float change = _acceleration * dt;
  _currentSpeed = std::clamp(wanted, _currentSpeed - change, _currentSpeed + change);
  _currentSpeed = std::max(_currentSpeed, 0.0f);
  const glm::vec3 toNext = _corners[_nextCorner] - _location.position;
  const float toNextLength = glm::length(toNext);
  _desiredVelocity = toNextLength > 0.0f ? toNext * (wanted / toNextLength) : glm::vec3(0.0f);

  // Travel along the corners, never past the stopping point.
  const glm::vec3 start = _location.position;
  float travel = std::min(_currentSpeed * dt, toStop);
  while (travel > 0.0f && _nextCorner < _corners.size()) {
    const glm::vec3 corner = _corners[_nextCorner];
    const float segment = glm::distance(_location.position, corner);
    const bool reachesCorner = segment <= travel;
    const glm::vec3 aim =
        reachesCorner ? corner : _location.position + (corner - _location.position) * (travel / segment);
    _location = _mesh->MoveAlongSurface(_location, aim, _areaMask);
    if (HorizontalDistance(_location.position, aim) > BlockedTolerance) {
      _replan = true;
      break;
    }
    if (!reachesCorner) break;
    travel -= segment;
    ++_nextCorner;
  }

  _velocity = (_location.position - start) / dt;
  TurnTowards(_velocity, dt);
  if (DistanceToStop() <= ArrivalTolerance) _currentSpeed = 0.0f;
  return _location.position;
}

void NavAgent::TurnTowards(const glm::vec3& direction, float dt) {
  if (std::hypot(direction.x, direction.z) < 1e-4f) return;
  const float target = glm::degrees(std::atan2(direction.x, direction.z));
  const float delta = std::remainder(target - _heading, 360.0f);
  const float maxTurn = _angularSpeed * dt;
  _heading = std::remainder(_heading + std::clamp(delta, -maxTurn, maxTurn), 360.0f);
}

}  // namespace skyrend
