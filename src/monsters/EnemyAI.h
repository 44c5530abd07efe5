#pragma once
// A patrolling monster's brain: walks a closed loop of waypoints and, when the helicopter comes within
// reach, stops and turns to face it.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "core/DamageSource.h"
#include "core/IInput.h"
#include "platform/physics/LayerBits.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Monster;
class SceneObject;

class EnemyAI : public Behaviour, public IInput {
 public:
  SKYREND_COMPONENT_NAME(EnemyAI)
  static constexpr float RotationSpeed = 8.0f;
  // Points added between two authored waypoints, at 1/8 .. 6/8 of the leg.
  static constexpr int PointsPerLeg = 6;
  static constexpr float ReachDistance = 1.0f;
  static constexpr float AimLength = 1.0f / 500.0f;

  Event<>& AbilityUsed() override { return _abilityUsed; }
  Event<>& PropThrowed() override { return _propThrowed; }
  glm::vec2 Direction() const override { return _direction; }
  void Lock() override { _isLocked = true; }

  const std::vector<Handle<SceneObject>>& Waypoints() const { return _waypoints; }
  int CurrentWaypoint() const { return _currentWaypoint; }
  SceneObject* LastHeliTarget() const { return _lastHeliTarget.Get(); }

  static void Describe(TypeBuilder<EnemyAI>& type);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame(float dt) override;

 private:
  void OnDied(Monster& monster, DamageSource source);
  void DensifyWaypoints();
  void Patrol();

  std::vector<Handle<SceneObject>> _waypoints;
  LayerBits _helicopterLayerMask;

  Handle<Monster> _monster;
  Handle<SceneObject> _lastHeliTarget;
  int _currentWaypoint = 0;
  bool _isLocked = false;
  glm::vec2 _direction{0.0f};
  // The waypoints' positions, read every frame into storage the AI keeps.
  std::vector<glm::vec3> _waypointPositions;
  Event<> _abilityUsed;
  Event<> _propThrowed;
};

}  // namespace skyrend
