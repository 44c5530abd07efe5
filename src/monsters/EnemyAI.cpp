#include "monsters/EnemyAI.h"

#include <glm/geometric.hpp>

#include "monsters/Monster.h"
#include "platform/Log.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/World.h"

namespace skyrend {

void EnemyAI::OnCreate() {
  MonsterBrain::OnCreate();
  DensifyWaypoints();
  _waypointPositions.resize(_waypoints.size());
}

void EnemyAI::OnStart() {
  // Said before the first frame, not when made: a monster put on show switches its AI off first.
  if (_waypoints.empty()) Log::Warning("'{}' has no waypoints to patrol: it stands still", Owner().Name());
}

void EnemyAI::OnFrame(float dt) {
  if (_isLocked) return;
  Monster& monster = TheMonster();
  if (!monster.IsAlive()) _currentWaypoint = 0;
  switch (_chase.Step(monster, _helicopterLayerMask, AimLength, RotationSpeed, dt, _direction)) {
    case HelicopterChase::Outcome::Attacking:
      return;
    case HelicopterChase::Outcome::NoHelicopter:
      Patrol();
      break;
    case HelicopterChase::Outcome::Turned:
      break;
  }
  _propThrowed.Raise();
}

void EnemyAI::OnMonsterDied() {
  _chase.Forget();
  _currentWaypoint = 0;
}

// Every leg of the loop, the closing one included, gains points at 1/8 .. 6/8 of its length.
void EnemyAI::DensifyWaypoints() {
  World& world = GetWorld();
  for (size_t i = 0; i < _waypoints.size(); i += PointsPerLeg + 1) {
    SceneObject& cur = _waypoints[i].Ref();
    SceneObject& next = _waypoints[i + 1 < _waypoints.size() ? i + 1 : 0].Ref();
    const glm::vec3 from = cur.Position();
    const glm::vec3 to = next.Position();
    for (int k = 1; k <= PointsPerLeg; ++k) {
      SceneObject& point = world.CreateObject("Waypoint", cur.Parent());
      point.SetPosition(from + (to - from) * (static_cast<float>(k) / 8.0f));
      _waypoints.insert(_waypoints.begin() + static_cast<std::ptrdiff_t>(i) + k, Handle<SceneObject>(&point));
    }
  }
}

void EnemyAI::Patrol() {
  // Without waypoints the monster keeps standing (warned once when it was made).
  if (_waypoints.empty()) return;
  for (size_t i = 0; i < _waypoints.size(); ++i) _waypointPositions[i] = _waypoints[i]->Position();
  const glm::vec3 own = Owner().Position();
  const glm::vec3 target = _waypointPositions[static_cast<size_t>(_currentWaypoint)];
  const glm::vec2 d(target.x - own.x, target.z - own.z);
  const float length = glm::length(d);
  if (length <= ReachDistance)
    _currentWaypoint = (_currentWaypoint + 1) % static_cast<int>(_waypoints.size());
  _direction = d / std::max(length, 1.0f);
}

void EnemyAI::Describe(TypeBuilder<EnemyAI>& type) {
  type.Field("_waypoints", &EnemyAI::_waypoints)
      .Field("_helicopterLayerMask", &EnemyAI::_helicopterLayerMask)
      // A template's walker gets its patrol where a level places it.
      .PlacedCheck([](const EnemyAI& ai, CheckContext& c) {
        if (ai._waypoints.empty())
          c.Problem("_waypoints", "an EnemyAI needs at least one waypoint to patrol");
      });
}

}  // namespace skyrend
