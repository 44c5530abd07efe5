#include "platform/physics/CharacterJoint.h"

#include "platform/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"

namespace skyrend {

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
  if (_id && _system) _system->Physics().DestroyJoint(_id);
  _id = {};
}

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

void CharacterJoint::SetConnectedBody(Rigidbody* body) {
  _connectedBody = body;
  Rebuild();
}
void CharacterJoint::SetAnchor(const glm::vec3& a) {
  _anchor = a;
  Rebuild();
}
void CharacterJoint::SetConnectedAnchor(const glm::vec3& a) {
  _connectedAnchor = a;
  Rebuild();
}
void CharacterJoint::SetAutoConfigureConnectedAnchor(bool on) {
  _autoConfigureConnectedAnchor = on;
  Rebuild();
}
void CharacterJoint::SetAxis(const glm::vec3& a) {
  _axis = a;
  Rebuild();
}
void CharacterJoint::SetSwingAxis(const glm::vec3& a) {
  _swingAxis = a;
  Rebuild();
}
void CharacterJoint::SetLimits(const CharacterJointLimits& limits) {
  _limits = limits;
  if (_id)
    _system->Physics().SetJointLimits(_id, limits);
  else
    Rebuild();
}
void CharacterJoint::SetEnableCollision(bool on) {
  _enableCollision = on;
  Rebuild();
}

}  // namespace skyrend
