/*
 * Steers a monster by choosing each frame between two sources of _direction: the helicopter, when
 * the search finds one, or else the next point of a waypoint loop. OnCreate prepares the loop once
 * by filling in extra points, and Patrol then walks it by index. Death sends the index back to the
 * start.
 */
#include "monsters/EnemyAI.h"

#include <glm/geometric.hpp>

#include "monsters/HelicopterSearch.h"
#include "monsters/Monster.h"
#include "platform/Log.h"
#include "platform/content/TypeBuilder.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/World.h"

namespace skyrend {

void EnemyAI::OnCreate() {
  _monster = Owner().GetComponent<Monster>();
  DensifyWaypoints();
  // Sized after the extra points are in, because Patrol writes one position per waypoint by index
  // and never resizes.
  _waypointPositions.resize(_waypoints.size());
  if (_waypoints.empty()) Log::Warning("'{}' has no waypoints to patrol: it stands still", Owner().Name());
}

void EnemyAI::OnEnable() {
  if (Monster* m = _monster.Get()) m->Died.Subscribe(this, &EnemyAI::OnDied);
}

void EnemyAI::OnDisable() {
  if (Monster* m = _monster.Get()) m->Died.Unsubscribe(this, &EnemyAI::OnDied);
}

void EnemyAI::OnFrame(float dt) {
  if (_isLocked) return;
  Monster& monster = _monster.Ref();
  // A dead monster looks for nobody: it stays on the first waypoint, ready to patrol when it revives.
  if (!monster.IsAlive()) _currentWaypoint = 0;
  _lastHeliTarget = monster.IsAlive() ? HelicopterSearch::Find(monster, _helicopterLayerMask) : nullptr;
  if (_lastHeliTarget) {
    if (monster.Attacking()) return;
    // Helicopter() can be used unchecked here: HelicopterSearch::Find returns null when the
    // monster has no helicopter.
    const glm::vec3 v = monster.Helicopter()->HealthObject().Position() - Owner().Position();
    const glm::vec2 flat(v.x, v.z);
    const float length = glm::length(flat);
    const glm::vec2 aim = length > 0 ? flat / length * AimLength : glm::vec2(0.0f);
    _direction += (aim - _direction) * MathUtil::Clamp01(dt * RotationSpeed);
  } else {
    Patrol();
  }
  _propThrowed.Raise();
}

void EnemyAI::OnDied(Monster&, DamageSource) {
  _lastHeliTarget = nullptr;
  _currentWaypoint = 0;
}

// Every leg of the loop, the closing one included, gains points at 1/8 .. 6/8 of its length.
void EnemyAI::DensifyWaypoints() {
  World& world = GetWorld();
  // The list grows inside the loop, so the stride skips the points just added. With two waypoints,
  // the first leg fills indices 1 to 6, the second waypoint moves to 7, its closing leg fills 8 to
  // 13, and the loop ends at size 14.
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
  // Read afresh each frame, so waypoints that move are followed.
  for (size_t i = 0; i < _waypoints.size(); ++i) _waypointPositions[i] = _waypoints[i]->Position();
  const glm::vec3 own = Owner().Position();
  const glm::vec3 target = _waypointPositions[static_cast<size_t>(_currentWaypoint)];
  const glm::vec2 d(target.x - own.x, target.z - own.z);
  const float length = glm::length(d);
  if (length <= ReachDistance)
    _currentWaypoint = (_currentWaypoint + 1) % static_cast<int>(_waypoints.size());
  // Full length 1 while the waypoint is farther than one unit, shorter inside that: at 0.5 units
  // the direction has length 0.5. Dividing by at least 1 also avoids a division by zero on the
  // waypoint itself.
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
