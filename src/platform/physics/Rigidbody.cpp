/*
 * Ties a scene object to a body in the physics world. Settings are kept in a local description and
 * forwarded once a body exists, while poses, velocities and forces go straight to the world.
 * EnsureBody makes the body on first need and gathers its colliders; Release undoes both. A set id
 * implies that the system pointer is set too, so the other methods test only the id before using
 * it.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/World.h"

namespace skyrend {

Rigidbody::~Rigidbody() {
  Release();
}

PhysicsSystem& Rigidbody::System() {
  if (!_system) _system = &GetWorld().System<PhysicsSystem>();
  return *_system;
}

// Only the first call creates anything, so a later call ignores inWorld. That is why OnEnable also
// enables the body explicitly: one warmed with false would otherwise stay out of the simulation.
BodyId Rigidbody::EnsureBody(bool inWorld) {
  if (_id) return _id;
  SceneObject& o = Owner();
  BodyDesc desc = _desc;
  desc.enabled = desc.enabled && inWorld;
  desc.position = o.Position();
  desc.rotation = o.Rotation();
  _id = System().Physics().CreateBody(desc);
  System().RegisterBody(_id, *this);
  System().TrackPart(*this);
  o.TrackChanges(true);
  _syncedVersion = o.PoseVersion();
  AttachColliders();
  return _id;
}

void Rigidbody::AttachColliders() {
  std::vector<Collider*> found;
  Owner().GetComponentsInChildren(found, true);
  for (Collider* c : found) {
    // A collider without an id has nothing to attach yet, and one already on this body must not
    // enter the list twice.
    if (!c->_id || c->_body.Get() == this) continue;
    // With bodies on both a parent and its child, the child's colliders belong to the child's
    // body, so the parent skips them.
    if (c->Owner().GetComponentInParent<Rigidbody>() != this) continue;
    // The previous body must forget the collider, or its Release would later detach it from this
    // one.
    if (Rigidbody* previous = c->_body.Get())
      std::erase_if(previous->_colliders, [c](auto& h) { return h.Get() == c; });
    System().Physics().AttachToBody(c->_id, _id);
    c->_body = this;
    _colliders.push_back(c);
  }
}

void Rigidbody::OnEnable() {
  EnsureBody();
  System().Physics().SetBodyEnabled(_id, true);
}

void Rigidbody::OnDisable() {
  if (_id) System().Physics().SetBodyEnabled(_id, false);
}

void Rigidbody::OnDestroy() {
  Release();
}

// Runs from both OnDestroy and the destructor; the cleared id turns the second call into a no-op.
void Rigidbody::Release() {
  if (!_id) return;
  PhysicsWorld& physics = _system->Physics();
  // Colliders that stay behind become static geometry.
  for (auto& h : _colliders)
    if (Collider* c = h.Get()) {
      if (c->_id) physics.AttachToBody(c->_id, BodyId{});
      c->_body.Reset();
    }
  _colliders.clear();
  _system->UnregisterBody(_id);
  _system->UntrackPart(*this);
  physics.DestroyBody(_id);
  _id = {};
  Owner().TrackChanges(false);
}

// The description is written first, so a value set before the body exists still reaches it through
// EnsureBody.
#define SKYREND_BODY_SETTER(NAME, FIELD, TYPE, CALL) \
  void Rigidbody::NAME(TYPE v) {                     \
    _desc.FIELD = v;                                 \
    if (_id) _system->Physics().CALL(_id, v);        \
  }
SKYREND_BODY_SETTER(SetMass, mass, float, SetMass)
SKYREND_BODY_SETTER(SetKinematic, isKinematic, bool, SetKinematic)
SKYREND_BODY_SETTER(SetUseGravity, useGravity, bool, SetUseGravity)
SKYREND_BODY_SETTER(SetCollisionDetectionMode, collisionDetection, CollisionDetection, SetCollisionDetection)
SKYREND_BODY_SETTER(SetInterpolate, interpolate, bool, SetInterpolate)
SKYREND_BODY_SETTER(SetDrag, drag, float, SetDrag)
SKYREND_BODY_SETTER(SetAngularDrag, angularDrag, float, SetAngularDrag)
SKYREND_BODY_SETTER(SetConstraints, constraints, std::uint8_t, SetConstraints)
#undef SKYREND_BODY_SETTER

glm::vec3 Rigidbody::Position() const {
  if (!_id) return Owner().Position();
  _system->SyncTransforms();
  return _system->Physics().BodyPosition(_id);
}

glm::quat Rigidbody::Rotation() const {
  if (!_id) return Owner().Rotation();
  _system->SyncTransforms();
  return _system->Physics().BodyRotation(_id);
}

void Rigidbody::SetPosition(const glm::vec3& p) {
  Owner().SetPosition(p);
  if (_id) {
    _system->Physics().SetBodyPosition(_id, p);
    // Read after the object is written, so the recorded version already includes this teleport.
    _syncedVersion = Owner().PoseVersion();
  }
}

void Rigidbody::SetRotation(const glm::quat& r) {
  Owner().SetRotation(r);
  if (_id) {
    _system->Physics().SetBodyRotation(_id, r);
    _syncedVersion = Owner().PoseVersion();
  }
}

// Without a body the request is dropped, not remembered as the settings above are.
void Rigidbody::MovePosition(const glm::vec3& p) {
  if (_id) _system->Physics().MovePosition(_id, p);
}
void Rigidbody::MoveRotation(const glm::quat& r) {
  if (_id) _system->Physics().MoveRotation(_id, r);
}

glm::vec3 Rigidbody::Velocity() const {
  return _id ? _system->Physics().LinearVelocity(_id) : glm::vec3(0);
}
void Rigidbody::SetVelocity(const glm::vec3& v) {
  if (_id) _system->Physics().SetLinearVelocity(_id, v);
}
glm::vec3 Rigidbody::AngularVelocity() const {
  return _id ? _system->Physics().AngularVelocity(_id) : glm::vec3(0);
}
void Rigidbody::SetAngularVelocity(const glm::vec3& v) {
  if (_id) _system->Physics().SetAngularVelocity(_id, v);
}
void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (_id) _system->Physics().AddForce(_id, force, mode);
}
void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (_id) _system->Physics().AddTorque(_id, torque, mode);
}
bool Rigidbody::IsSleeping() const {
  return _id && _system->Physics().IsSleeping(_id);
}
void Rigidbody::WakeUp() {
  if (_id) _system->Physics().WakeUp(_id);
}

}  // namespace skyrend
