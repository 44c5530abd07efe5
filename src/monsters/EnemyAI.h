#pragma once
// A patrolling monster's brain: walks a closed loop of waypoints and, when the helicopter comes within
// reach, stops and turns to face it.
#include <glm/vec3.hpp>
#include <vector>

#include "monsters/HelicopterChase.h"
#include "monsters/MonsterBrain.h"
#include "platform/scene/Handle.h"
#include "platform/scene/LayerBits.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class SceneObject;

class EnemyAI : public MonsterBrain {
 public:
  SKYREND_COMPONENT_NAME(EnemyAI)
  static constexpr float RotationSpeed = 8.0f;
  // Points added between two authored waypoints, at 1/8 .. 6/8 of the leg.
  static constexpr int PointsPerLeg = 6;
  static constexpr float ReachDistance = 1.0f;
  static constexpr float AimLength = 1.0f / 500.0f;

  void Lock() override { _isLocked = true; }

  const std::vector<Handle<SceneObject>>& Waypoints() const { return _waypoints; }
  int CurrentWaypoint() const { return _currentWaypoint; }
  SceneObject* LastHeliTarget() const { return _chase.LastTarget(); }

  static void Describe(TypeBuilder<EnemyAI>& type);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame(float dt) override;
  void OnMonsterDied() override;

 private:
  void DensifyWaypoints();
  void Patrol();

  std::vector<Handle<SceneObject>> _waypoints;
  LayerBits _helicopterLayerMask;

  HelicopterChase _chase;
  int _currentWaypoint = 0;
  bool _isLocked = false;
  // The waypoints' positions, read every frame into storage the AI keeps.
  std::vector<glm::vec3> _waypointPositions;
};

}  // namespace skyrend
