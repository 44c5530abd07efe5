#pragma once
// The helicopter's flight controller. Every physics step it turns the input direction into a heading, a
// forward speed, a take-off height and a banking tilt, and moves the kinematic body by explicit position and
// rotation moves (never by forces). It keeps the ground shadow under the helicopter and tells the rest of the
// game whether the helicopter is moving (which gates firing) and how far its take-off has got (which gates
// the zone menus).
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/IHealthComponent.h"
#include "core/IInput.h"
#include "platform/content/InterfaceRef.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/scene/LayerBits.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class HelicopterModifiers;
class PositionConstraint;
class Rigidbody;

class HelicopterMovement final : public Behaviour {
 public:
  static constexpr float AccelerationSpeed = 5.0f;
  static constexpr float RotationSpeedMultiplier = 3.0f;
  // How far ahead a wall stops the helicopter.
  static constexpr float WallDistance = 1.8f;
  // How close the body's centre may come to a wall's face, whichever way it flies: more than the body's
  // nose and sides reach from its centre, and less than WallDistance, so a wall straight ahead still
  // stops the helicopter by the ray along the stick before this clearance is met.
  static constexpr float WallClearance = 1.5f;
  static constexpr int WallFeelers = 8;

  SKYREND_COMPONENT_NAME(HelicopterMovement)

  // Called by the helicopter when it is created.
  void Initialize(IHealthComponent& helicopter, HelicopterModifiers& modifiers);
  // Height above the start position.
  float CurrentHeight() const;
  float CargoVisual() const;
  // Take-off progress in [0, 1]: 0 after a reset, rises only while the helicopter is steered.
  float AirMultiplier() const { return _airMultiplier; }
  // This physics step steered the helicopter somewhere.
  bool Moving() const { return _moving; }
  // Back on the start position on the ground, with no speed and no take-off.
  void Reset();

  static void Describe(TypeBuilder<HelicopterMovement>& type);

 protected:
  void OnCreate() override;
  void OnPhysicsStep(float dt) override;

 private:
  glm::vec3 BodyPosition() const;
  glm::quat BodyRotation() const;
  void MoveBody(const glm::vec3& position);
  void TurnBody(const glm::quat& rotation);
  // Where the body may go on its way from `from` towards `to` without passing or nearing a wall.
  glm::vec3 KeepClearOfWalls(const glm::vec3& from, glm::vec3 to) const;
  static glm::vec3 Flat(const glm::vec3& v);

  Handle<PositionConstraint> _shadowConstraint;
  InterfaceRef<IInput> _input;
  float _targetHeight = 5.0f;
  float _speed = 10.0f;
  LayerBits _wallLayerMask;

  Handle<Rigidbody> _rigidbody;
  Handle<IHealthComponent> _helicopter;
  Handle<HelicopterModifiers> _modifiers;
  glm::vec3 _basePosition{0.0f};
  glm::quat _baseRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _lastDirection{0.0f, 0.0f, 1.0f};
  float _currentSpeed = 0.0f;
  float _airMultiplier = 0.0f;
  bool _moving = false;
};

}  // namespace skyrend
