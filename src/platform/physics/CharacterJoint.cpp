/*
 * Keeps one physics joint in step with the settings stored in the component. Rebuild makes the
 * joint from those settings, Release drops it, and the setters store the new value first and then
 * pass it to the joint if LiveJoint finds one. While there is no joint the setters only store, and
 * the next Rebuild takes the values up.
 */
#include "platform/physics/CharacterJoint.h"

#include "platform/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"

namespace skyrend {

// Release clears the id, so running it here after OnDisable does nothing more.
CharacterJoint::~CharacterJoint() {
  Release();
}

void CharacterJoint::OnEnable() {
  Rebuild();
}
void CharacterJoint::OnDisable() {
  Release();
}

void CharacterJoint::Release() {
  // The physics world drops the joint itself when either body goes first.
  if (LiveJoint()) _system->Physics().DestroyJoint(_id);
  _id = {};
}

// Releasing first means a second call replaces the joint instead of adding one. When it returns
// early the id stays empty, and the setters only store.
void CharacterJoint::Rebuild() {
  Release();
  if (!IsActiveAndEnabled()) return;
  Rigidbody* body = Owner().GetComponent<Rigidbody>();
  if (!body) {
    Log::Warning("character joint of '{}' needs a rigidbody on its object", Name());
    return;
  }
  _system = &GetWorld().System<PhysicsSystem>();
  CharacterJointDesc desc;
  desc.body = body->EnsureBody();
  // With no connected body, or one that has gone, the desc keeps none and the joint holds to a
  // point in the world.
  if (Rigidbody* connected = _connectedBody.Get()) desc.connectedBody = connected->EnsureBody();
  desc.anchor = _anchor;
  desc.connectedAnchor = _connectedAnchor;
  desc.autoConfigureConnectedAnchor = _autoConfigureConnectedAnchor;
  desc.axis = _axis;
  desc.swingAxis = _swingAxis;
  desc.limits = _limits;
  desc.enableCollision = _enableCollision;
  _id = _system->Physics().CreateCharacterJoint(desc);
}

// An id alone proves nothing, since the joint may have gone with one of its bodies. The tests run
// left to right, so _system is not used before a Rebuild has set it.
PhysicsWorld* CharacterJoint::LiveJoint() const {
  return _id && _system && _system->Physics().IsValid(_id) ? &_system->Physics() : nullptr;
}

// Rebuild does not copy back an anchor the physics computed, so a live joint is asked before the
// field.
glm::vec3 CharacterJoint::ConnectedAnchor() const {
  if (PhysicsWorld* physics = LiveJoint()) return physics->JointConnectedAnchor(_id);
  return _connectedAnchor;
}

void CharacterJoint::SetConnectedBody(Rigidbody* body) {
  _connectedBody = body;
  Rebuild();  // Bullet binds a constraint to its two bodies for life
}
void CharacterJoint::SetAnchor(const glm::vec3& a) {
  _anchor = a;
  if (PhysicsWorld* physics = LiveJoint()) {
    physics->SetJointAnchor(_id, a);
    // Read back because the physics may have worked out a new connected anchor for the moved one.
    _connectedAnchor = physics->JointConnectedAnchor(_id);
  }
}
void CharacterJoint::SetConnectedAnchor(const glm::vec3& a) {
  _connectedAnchor = a;
  if (PhysicsWorld* physics = LiveJoint()) physics->SetJointConnectedAnchor(_id, a);
}
void CharacterJoint::SetAutoConfigureConnectedAnchor(bool on) {
  _autoConfigureConnectedAnchor = on;
  if (PhysicsWorld* physics = LiveJoint()) {
    physics->SetJointAutoConfigureConnectedAnchor(_id, on);
    // A rebuild after this (disable, enable) must hold the anchor the physics holds now.
    _connectedAnchor = physics->JointConnectedAnchor(_id);
  }
}
void CharacterJoint::SetAxis(const glm::vec3& a) {
  _axis = a;
  // Both axes are sent together, as the joint's frame is built from the pair.
  if (PhysicsWorld* physics = LiveJoint()) physics->SetJointAxes(_id, _axis, _swingAxis);
}
void CharacterJoint::SetSwingAxis(const glm::vec3& a) {
  _swingAxis = a;
  if (PhysicsWorld* physics = LiveJoint()) physics->SetJointAxes(_id, _axis, _swingAxis);
}
void CharacterJoint::SetLimits(const CharacterJointLimits& limits) {
  _limits = limits;
  if (PhysicsWorld* physics = LiveJoint()) physics->SetJointLimits(_id, limits);
}
void CharacterJoint::SetEnableCollision(bool on) {
  _enableCollision = on;
  if (PhysicsWorld* physics = LiveJoint()) physics->SetJointEnableCollision(_id, on);
}

}  // namespace skyrend
