#include "helicopter/HelicopterMovement.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "core/MathExtensions.h"
#include "helicopter/HelicopterModifiers.h"
#include "platform/camera/PositionConstraint.h"
#include "platform/content/TypeBuilder.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"

namespace skyrend {

using extensions::MathExtensions;

// Until this has run, OnPhysicsStep stops at its health check and the helicopter stays where it
// is.
void HelicopterMovement::Initialize(IHealthComponent& helicopter, HelicopterModifiers& modifiers) {
  _helicopter = &helicopter;
  _modifiers = &modifiers;
}

float HelicopterMovement::CurrentHeight() const {
  return BodyPosition().y - _basePosition.y;
}

float HelicopterMovement::CargoVisual() const {
  // Until the helicopter hands over its upgrade model there is nothing bought to show.
  HelicopterModifiers* modifiers = _modifiers.Get();
  return modifiers ? modifiers->CargoVisual() : 0.0f;
}

void HelicopterMovement::Reset() {
  _currentSpeed = 0.0f;
  _airMultiplier = 0.0f;
  Owner().SetPositionAndRotation(_basePosition, _baseRotation);
}

void HelicopterMovement::OnCreate() {
  // Has to come first: BodyPosition and BodyRotation read the body when there is one and the
  // owner's transform otherwise.
  _rigidbody = Owner().GetComponent<Rigidbody>();
  _basePosition = BodyPosition();
  _baseRotation = BodyRotation();
  // Gives the helicopter its own start heading to hold until it is first steered.
  _lastDirection = MathUtil::ForwardOf(_baseRotation);
}

void HelicopterMovement::OnPhysicsStep(float dt) {
  if (Rigidbody* body = _rigidbody.Get()) {
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
  _moving = false;

  IHealthComponent* helicopter = _helicopter.Get();
  IInput* input = _input.Get();
  if (!helicopter || !helicopter->IsAlive() || !input) return;

  const glm::vec2 stick = input->Direction();
  glm::vec3 dir(stick.x, 0.0f, stick.y);
  float m = glm::length(dir);

  if (m > 0.0f) {
    RaycastHit hit;
    // Easing the speed down here would carry the helicopter through the wall before it stopped, and out
    // of the arena; a wall ahead stops it at once.
    if (GetWorld().System<PhysicsSystem>().Raycast(BodyPosition(), dir, WallDistance, &hit, _wallLayerMask)) {
      m = 0.0f;
      _currentSpeed = 0.0f;
    }
  }
  if (m == 0.0f) dir = _lastDirection;

  const float topSpeed = _modifiers->TransformSpeed(_speed);
  _currentSpeed = MathUtil::LerpClamped(_currentSpeed, m * topSpeed, dt * AccelerationSpeed);

  // The lift stays 0 until the take-off passes 1/6, then follows the curve up to 1.
  const float t = std::clamp(_airMultiplier * 1.2f - 0.2f, 0.0f, 1.0f);
  const float k = MathExtensions::CubicBezier(t, 0.25f, 0.1f, 0.25f, 1.0f).y;

  const glm::vec3 facing = Flat(MathUtil::ForwardOf(BodyRotation()));
  glm::vec3 position = BodyPosition() + facing * (k * _currentSpeed * dt);
  position.y = MathUtil::LerpClamped(_basePosition.y, _basePosition.y + _targetHeight, k);
  MoveBody(KeepClearOfWalls(BodyPosition(), position));

  if (PositionConstraint* shadow = _shadowConstraint.Get()) {
    glm::vec3 offset = shadow->TranslationOffset();
    offset.z = 0.5f * CurrentHeight();
    shadow->SetTranslationOffset(offset);
  }

  const float turnSign = MathUtil::Sign(MathUtil::SignedAngle(facing, dir, -MathUtil::Up()));
  const float turnDistance = glm::distance(facing, dir);

  TurnBody(MathUtil::Lerp(BodyRotation(), MathUtil::LookRotation(dir, MathUtil::Up()),
                          k * RotationSpeedMultiplier * dt));

  // Nose down when flying straight, rolled into the turn when turning; both scale with the speed.
  const float turned = turnDistance / std::sqrt(2.0f);
  const float tilt = 25.0f * _currentSpeed / topSpeed;
  const glm::vec3 headingAfterTurn = Flat(MathUtil::ForwardOf(BodyRotation()));
  const glm::quat banked = MathUtil::LookRotation(headingAfterTurn, MathUtil::Up()) *
                           MathUtil::AngleAxis((1.0f - turned) * k * tilt, MathUtil::Right()) *
                           MathUtil::AngleAxis(turned * turnSign * k * tilt, MathUtil::Forward());
  TurnBody(MathUtil::Lerp(BodyRotation(), banked, k * 9.0f * dt));

  if (m > 0.0f) {
    _lastDirection = dir;
    _airMultiplier = MathUtil::LerpClamped(_airMultiplier, 1.0f, dt * m * (1.0f - _airMultiplier));
    _moving = true;
  }
}

glm::vec3 HelicopterMovement::BodyPosition() const {
  if (Rigidbody* body = _rigidbody.Get()) return body->Position();
  return Owner().Position();
}

glm::quat HelicopterMovement::BodyRotation() const {
  if (Rigidbody* body = _rigidbody.Get()) return body->Rotation();
  return Owner().Rotation();
}

void HelicopterMovement::MoveBody(const glm::vec3& position) {
  if (Rigidbody* body = _rigidbody.Get())
    body->MovePosition(position);
  else
    Owner().SetPosition(position);
}

void HelicopterMovement::TurnBody(const glm::quat& rotation) {
  if (Rigidbody* body = _rigidbody.Get())
    body->MoveRotation(rotation);
  else
    Owner().SetRotation(rotation);
}

glm::vec3 HelicopterMovement::KeepClearOfWalls(const glm::vec3& from, glm::vec3 to) const {
  // The ray ahead looks along the stick, but the body flies along its facing while it turns: a stick
  // turned along a wall would carry it through. So the move itself is checked too, and the body slides
  // along a wall it meets instead of entering it.
  PhysicsSystem& physics = GetWorld().System<PhysicsSystem>();
  RaycastHit hit;
  const auto pushOut = [&to, &hit] {
    const glm::vec3 normal = Flat(hit.normal);
    const float clearance = glm::dot(to - hit.point, normal);
    if (clearance < WallClearance) to += normal * (WallClearance - clearance);
  };
  const glm::vec3 travel(to.x - from.x, 0.0f, to.z - from.z);
  const float length = glm::length(travel);
  if (length > 0.0f && physics.Raycast(from, travel / length, length + WallClearance, &hit, _wallLayerMask))
    pushOut();
  // Feelers all round catch a wall met at a glancing angle, and the second wall of a corner.
  for (int i = 0; i < WallFeelers; ++i) {
    const float angle = static_cast<float>(i) * (2.0f * MathUtil::Pi / static_cast<float>(WallFeelers));
    if (physics.Raycast(to, glm::vec3(std::sin(angle), 0.0f, std::cos(angle)), WallClearance, &hit,
                        _wallLayerMask))
      pushOut();
  }
  return to;
}

glm::vec3 HelicopterMovement::Flat(const glm::vec3& v) {
  const glm::vec3 flat(v.x, 0.0f, v.z);
  const float length = glm::length(flat);
  // A vector pointing straight up or down has no heading; it yields zero instead of a division by
  // zero.
  return length > 0.0f ? flat / length : glm::vec3(0.0f);
}

void HelicopterMovement::Describe(TypeBuilder<HelicopterMovement>& type) {
  type.Field("_shadowConstraint", &HelicopterMovement::_shadowConstraint)
      .Field("_input", &HelicopterMovement::_input)
      .Field("_targetHeight", &HelicopterMovement::_targetHeight)
      .Field("_speed", &HelicopterMovement::_speed)
      .Field("_wallLayerMask", &HelicopterMovement::_wallLayerMask)
      .Check([](const HelicopterMovement& m, CheckContext& c) {
        // The banking tilt divides by the top speed.
        if (!(m._speed > 0)) c.Problem("_speed", "must be above 0");
        // A height of 0 is accepted and means flight at the start height.
        if (m._targetHeight < 0) c.Problem("_targetHeight", "must not be negative");
      });
}

}  // namespace skyrend
