/*
 * Turns the input source's direction into a move and a turn of the monster's body in each physics
 * step, taking the top speed and the alive and stunned states from the monster. The subscriptions
 * to the source's events are moved when the source is replaced, and dropped and renewed as the
 * component is disabled and enabled.
 */
#include "monsters/MonsterMovement.h"

#include <glm/geometric.hpp>

#include "monsters/Monster.h"
#include "platform/content/TypeBuilder.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace skyrend {

void MonsterMovement::Initialize(IInput& input) {
  // Otherwise the replaced source would go on calling this object.
  if (IInput* old = _input.Get()) Unsubscribe(*old);
  _input = &input;
  Subscribe(input);
}

void MonsterMovement::OnCreate() {
  // A monster already set from content is kept.
  if (!_monster) _monster = Owner().GetComponent<Monster>();
}

void MonsterMovement::OnEnable() {
  if (IInput* input = _input.Get()) Subscribe(*input);
}

void MonsterMovement::OnDisable() {
  if (IInput* input = _input.Get()) Unsubscribe(*input);
}

void MonsterMovement::OnStart() {
  if (Rigidbody* body = _monster->Body()) {
    body->SetKinematic(false);
    body->SetCollisionDetectionMode(CollisionDetection::Continuous);
    body->SetInterpolate(true);
  }
}

void MonsterMovement::OnFrame(float) {
  _speedFactor = 1.0f;
}

void MonsterMovement::OnAfterFrame(float) {
  _speedFactor = 1.0f;
}

void MonsterMovement::OnPhysicsStep(float dt) {
  Monster& monster = _monster.Ref();
  IInput* input = _input.Get();
  if (!monster.IsAlive() || monster.IsStunned() || !input) return;
  const glm::vec2 d = input->Direction();
  const glm::vec3 direction(d.x, 0.0f, d.y);
  // A zero direction gives LookRotation no heading. The early returns leave _currentSpeed as it
  // was, so CurrentSpeed() then reports the last speed.
  if (MathUtil::Approximately(direction, glm::vec3(0.0f))) return;
  Rigidbody* body = monster.Body();
  if (!body) return;
  // At dt = 0.02 each step closes a tenth of the gap: towards 10 from rest, the speed goes 1, 1.9,
  // 2.71.
  _currentSpeed =
      MathUtil::LerpClamped(_currentSpeed, monster.MovementSpeed() * _speedFactor, dt * AccelerationSpeed);
  const glm::quat look = MathUtil::LookRotation(direction, MathUtil::Up());
  body->MoveRotation(
      MathUtil::Slerp(body->Rotation(), look, MathUtil::Clamp01(dt * RotationSpeedMultiplier)));
  // The direction is not normalised here, so an input of half length moves the body at half of
  // _currentSpeed.
  body->MovePosition(body->Position() + direction * (_currentSpeed * dt));
}

void MonsterMovement::Subscribe(IInput& input) {
  input.AbilityUsed().Subscribe(this, &MonsterMovement::OnAbilityUsed);
  input.PropThrowed().Subscribe(this, &MonsterMovement::OnPropThrowed);
}

void MonsterMovement::Unsubscribe(IInput& input) {
  input.AbilityUsed().Unsubscribe(this, &MonsterMovement::OnAbilityUsed);
  input.PropThrowed().Unsubscribe(this, &MonsterMovement::OnPropThrowed);
}

void MonsterMovement::Describe(TypeBuilder<MonsterMovement>& type) {
  type.Field("_monster", &MonsterMovement::_monster).Field("_input", &MonsterMovement::_input);
}

}  // namespace skyrend
