#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/content/AccessorField.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"

namespace skyrend {

Collider::~Collider() {
  Release();
}

void Collider::Describe(TypeBuilder<Collider>& type) {
  AccessorField(
      type, "isTrigger", [](const Collider& c) { return c.IsTrigger(); },
      [](Collider& c, bool v) { c.SetTrigger(v); });
}

void Collider::SetTrigger(bool isTrigger) {
  _isTrigger = isTrigger;
  if (_id) _system->Physics().SetTrigger(_id, isTrigger);
}

void Collider::ShapeChanged() {
  if (_id) _system->Physics().SetColliderShape(_id, Shape());
}

Aabb Collider::Bounds() const {
  if (!_id) return Aabb{};
  _system->SyncTransforms();
  return _system->Physics().WorldBounds(_id);
}

void Collider::OnEnable() {
  _system = &GetWorld().System<PhysicsSystem>();
  PhysicsWorld& physics = _system->Physics();
  SceneObject& o = Owner();
  // A collider on a body is kept in the body's frame, worked out from the body's pose in the physics world.
  // If the object was moved since the last sync (carried off while this was switched off, say) that pose is
  // the old one, and the collider would stay at the old offset for good once marked synced below.
  _system->SyncTransforms();
  if (_id) {
    physics.SetColliderPose(_id, o.Position(), o.Rotation(), o.LossyScale());
    physics.SetEnabled(_id, true);
    _syncedVersion = o.PoseVersion();
    return;
  }
  Create(true);
}

void Collider::OnWarmed() {
  if (_id) return;
  _system = &GetWorld().System<PhysicsSystem>();
  Create(false);
}

void Collider::Create(bool placed) {
  PhysicsWorld& physics = _system->Physics();
  SceneObject& o = Owner();
  ColliderDesc desc;
  desc.shape = Shape();
  if (desc.shape.kind == ColliderShape::Mesh && !desc.shape.mesh) {
    Log::Warning("mesh collider of '{}' has no mesh; it collides with nothing", Name());
    return;
  }
  desc.isTrigger = _isTrigger;
  desc.layer = o.Layer();
  desc.userData = PhysicsSystem::UserDataOf(*this);
  desc.position = o.Position();
  desc.rotation = o.Rotation();
  desc.scale = o.LossyScale();
  desc.enabled = placed;
  if (Rigidbody* rb = o.GetComponentInParent<Rigidbody>()) {
    desc.body = rb->EnsureBody(placed);
    _body = rb;
    rb->_colliders.push_back(this);
  }
  _id = physics.CreateCollider(desc);
  _system->TrackPart(*this);
  o.TrackChanges(true);
  _syncedVersion = o.PoseVersion();
  _syncedLayer = o.Layer();
}

void Collider::OnDisable() {
  if (!_id) return;
  _system->EndContactsOf(*this);
  _system->Physics().SetEnabled(_id, false);
}

void Collider::OnDestroy() {
  Release();
}

void Collider::Release() {
  if (!_id) return;
  _system->EndContactsOf(*this);
  _system->Physics().DestroyCollider(_id);
  _system->UntrackPart(*this);
  _id = {};
  if (Rigidbody* rb = _body.Get()) std::erase_if(rb->_colliders, [this](auto& h) { return h.Get() == this; });
  _body.Reset();
  Owner().TrackChanges(false);
}

}  // namespace skyrend
