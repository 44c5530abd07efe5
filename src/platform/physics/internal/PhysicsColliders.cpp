/*
 * Keeps the records of the physics world's colliders and moves each one in and out of Bullet as it
 * changes. A solid collider on a body is a child of that body's compound shape; static and trigger
 * colliders are collision objects of their own. Most changes follow one path: check the arguments,
 * Unplace, edit the record, rebuild the shape if needed, Place. Unplace has to come first because
 * it reads the old layer, body and trigger flag to find what to remove.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Errors.h"
#include "platform/physics/internal/BulletMath.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"

namespace skyrend {

using physics::ColliderRecord;
using physics::NoSlot;
using physics::ObjectKind;

namespace {

bool Finite(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The rotation need not be of unit length, since callers normalise it, but its squared length must
// reach 1e-12 so that the division makes sense. Zero and negative scales pass.
void ValidatePose(glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
  if (!Finite(position)) throw ArgumentError("position", "not finite");
  if (!std::isfinite(rotation.x) || !std::isfinite(rotation.y) || !std::isfinite(rotation.z) ||
      !std::isfinite(rotation.w) || glm::dot(rotation, rotation) < 1e-12f)
    throw ArgumentError("rotation", "not a finite, non-zero quaternion");
  if (!Finite(scale)) throw ArgumentError("lossyScale", "not finite");
}

// Sizes of zero pass here; only negative or non-finite ones throw.
void ValidateShape(const ColliderShapeDesc& s) {
  switch (s.kind) {
    case ColliderShape::Box:
      if (!Finite(s.size) || s.size.x < 0 || s.size.y < 0 || s.size.z < 0)
        throw ArgumentOutOfRangeError("size", "must be finite and not negative");
      break;
    case ColliderShape::Sphere:
      if (!std::isfinite(s.radius) || s.radius < 0) throw ArgumentOutOfRangeError("radius");
      break;
    case ColliderShape::Capsule:
      if (!std::isfinite(s.radius) || s.radius < 0) throw ArgumentOutOfRangeError("radius");
      if (!std::isfinite(s.height) || s.height < 0) throw ArgumentOutOfRangeError("height");
      if (static_cast<int>(s.axis) > 2) throw ArgumentOutOfRangeError("axis");
      break;
    case ColliderShape::Mesh:
      if (!s.mesh) throw ArgumentNullError("mesh");
      break;
  }
  if (!Finite(s.center)) throw ArgumentError("center", "not finite");
}

// Compares squared lengths, so the tolerance is about 1e-6 for the origin and for each basis row:
// a shift of 1e-5 squares to 1e-10 and counts as a move, one of 5e-7 does not.
bool NearlyEqual(const btTransform& a, const btTransform& b) {
  if ((a.getOrigin() - b.getOrigin()).length2() > 1e-12f) return false;
  for (int r = 0; r < 3; ++r)
    if ((a.getBasis()[r] - b.getBasis()[r]).length2() > 1e-12f) return false;
  return true;
}

}  // namespace

// The generation tells an old id from the collider that now uses the same slot.
bool PhysicsWorld::Impl::IsValid(ColliderId id) const {
  return id.index < _colliders.size() && _colliders[id.index].alive &&
         _colliders[id.index].generation == id.generation;
}

ColliderRecord& PhysicsWorld::Impl::Collider(ColliderId id) {
  if (!IsValid(id)) throw MissingReferenceError("physics: no collider " + std::to_string(id.index));
  return _colliders[id.index];
}

const ColliderRecord& PhysicsWorld::Impl::Collider(ColliderId id) const {
  return const_cast<Impl*>(this)->Collider(id);
}

btTransform PhysicsWorld::Impl::ObjectWorld(const ColliderRecord& c) const {
  if (c.body == NoSlot) return c.objectPose;
  return ObjectFrame(_bodies[c.body]) * c.objectPose;
}

// The result points into the record, so it must not be kept across a RebuildShape or the
// collider's destruction.
physics::PlacedShape PhysicsWorld::Impl::Placed(const ColliderRecord& c) const {
  return physics::PlacedShape{&c.scaled, c.shapes.Core(), ShapeWorld(c)};
}

ColliderId PhysicsWorld::Impl::CreateCollider(const ColliderDesc& desc) {
  ValidateShape(desc.shape);
  ValidatePose(desc.position, desc.rotation, desc.scale);
  Layer(desc.layer);
  if (desc.body && !IsValid(desc.body))
    throw MissingReferenceError("physics: no body " + std::to_string(desc.body.index));

  std::uint32_t slot;
  // A reused slot keeps the generation that DestroyCollider left in it.
  if (_freeColliders.empty()) {
    slot = static_cast<std::uint32_t>(_colliders.size());
    _colliders.emplace_back();
  } else {
    slot = _freeColliders.back();
    _freeColliders.pop_back();
  }
  ColliderRecord& c = _colliders[slot];
  c.alive = true;
  c.desc = desc.shape;
  c.isTrigger = desc.isTrigger;
  c.enabled = desc.enabled;
  c.layer = desc.layer;
  c.userData = desc.userData;
  c.scale = desc.scale;
  c.objectPose = physics::MakeTransform(desc.position, glm::normalize(desc.rotation));
  if (desc.body) {
    c.body = desc.body.index;
    // The inverse of ObjectWorld: with an unrotated body at x = 10, a collider created at x = 12
    // is stored at x = 2.
    c.objectPose = ObjectFrame(_bodies[c.body]).inverse() * c.objectPose;
    _bodies[c.body].attached.push_back(slot);
  }
  // Runs after c.body is set, because the scaled shape depends on whether the collider is
  // attached.
  RebuildShape(c);
  Place(slot);
  return IdOf(slot);
}

void PhysicsWorld::Impl::DestroyCollider(ColliderId id) {
  ColliderRecord& c = Collider(id);
  // Unplace needs c.body to find the compound, so it precedes Detach, and the object must have
  // left the world before the reset below frees it.
  _triggers.RemoveCollider(id);
  Unplace(id.index);
  Detach(id.index);
  const std::uint32_t generation = c.generation;
  c = ColliderRecord{};
  // Makes every id handed out for this collider invalid: after generation 2 is destroyed, the slot
  // holds 3.
  c.generation = generation + 1;
  _freeColliders.push_back(id.index);
}

void PhysicsWorld::Impl::Detach(std::uint32_t slot) {
  ColliderRecord& c = _colliders[slot];
  if (c.body == NoSlot) return;
  auto& attached = _bodies[c.body].attached;
  // Relies on the slot being in the list: whoever sets c.body must also add to attached. Erasing
  // keeps the others in attach order.
  attached.erase(std::find(attached.begin(), attached.end(), slot));
  c.body = NoSlot;
}

// Call only while the collider is unplaced, since Bullet holds plain pointers to the shapes
// replaced here.
void PhysicsWorld::Impl::RebuildShape(ColliderRecord& c) {
  c.scaled = physics::MakeScaledShape(c.desc, c.scale, c.body != NoSlot);
  c.shapes = physics::BuildBulletShapes(c.scaled);
}

// Puts an enabled, non-dormant collider where it belongs: into its body's compound shape when solid and
// attached, otherwise into the world as an object of its own.
void PhysicsWorld::Impl::Place(std::uint32_t slot) {
  ColliderRecord& c = _colliders[slot];
  if (!c.enabled || c.scaled.dormant) return;
  if (c.body != NoSlot && !c.isTrigger) {
    AddChild(c.body, slot);
    AddPlaced(slot);
    return;
  }
  // The object outlives Unplace and is reused, so its shape, transform and flags are set anew each
  // time.
  if (!c.object) {
    c.object = std::make_unique<btCollisionObject>();
    c.object->setUserIndex(static_cast<int>(slot));
    c.object->setUserIndex2(static_cast<int>(ObjectKind::Collider));
  }
  c.object->setCollisionShape(c.shapes.shape.get());
  c.object->setWorldTransform(ShapeWorld(c));
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  c.object->setCollisionFlags(flags);
  // With group and mask 0, Bullet's group-and-mask test pairs a trigger with nothing.
  const int group = c.isTrigger ? 0 : static_cast<int>(LayerBit(c.layer));
  const int mask = c.isTrigger ? 0 : static_cast<int>(_collideMask[c.layer]);
  _world.addCollisionObject(c.object.get(), group, mask);
  // Bullet skips a pair in which neither object is active, so a static collider marked asleep
  // costs no contact tests beside sleeping bodies.
  c.object->setActivationState(ISLAND_SLEEPING);
  c.objectInWorld = true;
  AddPlaced(slot);
}

void PhysicsWorld::Impl::Unplace(std::uint32_t slot) {
  ColliderRecord& c = _colliders[slot];
  RemovePlaced(slot);
  if (c.childIndex >= 0) {
    RemoveChild(c.body, slot);
  } else if (c.objectInWorld) {
    btVector3 lo, hi;
    // The bounds are read while the object is still in place, to wake the bodies that may have
    // been resting on it; otherwise they would sleep on in mid-air.
    c.object->getCollisionShape()->getAabb(c.object->getWorldTransform(), lo, hi);
    _world.removeCollisionObject(c.object.get());
    c.objectInWorld = false;
    if (!c.isTrigger) WakeAround(lo, hi);
  }
}

// Growth at least doubles the capacity: with 101 colliders and room for 100, it reserves 200.
void PhysicsWorld::Impl::AddPlaced(std::uint32_t slot) {
  ColliderRecord& c = _colliders[slot];
  if (c.placedIndex != NoSlot) return;
  auto& placed = _placedByLayer[static_cast<size_t>(c.layer)];
  // Room for every collider there is: one placed later (a pooled copy handed out) allocates nothing.
  if (placed.capacity() < _colliders.size())
    placed.reserve(std::max(_colliders.size(), 2 * placed.capacity()));
  c.placedIndex = static_cast<std::uint32_t>(placed.size());
  placed.push_back(slot);
}

void PhysicsWorld::Impl::RemovePlaced(std::uint32_t slot) {
  ColliderRecord& c = _colliders[slot];
  if (c.placedIndex == NoSlot) return;
  auto& placed = _placedByLayer[static_cast<size_t>(c.layer)];
  // The last entry fills the gap: removing 7 from [7, 3, 9] leaves [9, 3], and 9 now has index 0.
  // If the slot is itself the last, it is written onto itself, so its index is cleared only at the
  // end.
  const std::uint32_t moved = placed.back();
  placed[c.placedIndex] = moved;
  _colliders[moved].placedIndex = c.placedIndex;
  placed.pop_back();
  c.placedIndex = NoSlot;
}

// Overwrites _candidates, so it must not be called while a query is still reading them.
void PhysicsWorld::Impl::WakeAround(const btVector3& lo, const btVector3& hi) {
  const btVector3 pad(0.05f, 0.05f, 0.05f);
  GatherCandidates(lo - pad, hi + pad);
  for (const btCollisionObject* object : _candidates) {
    if (object->getUserIndex2() != static_cast<int>(ObjectKind::Body)) continue;
    auto& b = _bodies[static_cast<std::uint32_t>(object->getUserIndex())];
    if (!b.desc.isKinematic && !b.body->isActive()) b.body->activate(true);
  }
}

// Bullet takes group and mask only when an object is added, so a changed _collideMask reaches
// static colliders by removing and adding them again. Triggers are passed over because theirs are
// 0 regardless.
void PhysicsWorld::Impl::RefreshStaticFilters() {
  for (std::uint32_t s = 0; s < _colliders.size(); ++s) {
    ColliderRecord& c = _colliders[s];
    if (!c.objectInWorld || c.isTrigger) continue;
    Unplace(s);
    Place(s);
  }
}

void PhysicsWorld::Impl::SetColliderPose(ColliderId id, glm::vec3 position, glm::quat rotation,
                                         glm::vec3 scale) {
  ValidatePose(position, rotation, scale);
  ColliderRecord& c = Collider(id);
  btTransform pose = physics::MakeTransform(position, glm::normalize(rotation));
  if (c.body != NoSlot) pose = ObjectFrame(_bodies[c.body]).inverse() * pose;
  if (scale != c.scale) {
    Unplace(id.index);
    c.scale = scale;
    c.objectPose = pose;
    RebuildShape(c);
    Place(id.index);
    return;
  }
  // The stored pose stays as it was, so tiny moves add up against it until they pass the
  // tolerance.
  if (NearlyEqual(pose, c.objectPose)) return;
  c.objectPose = pose;
  if (c.childIndex >= 0) {
    auto& b = _bodies[c.body];
    // The compound's bounds, the centre of mass and then the broadphase box each depend on the
    // step before.
    b.compound->updateChildTransform(c.childIndex, ChildTransform(b, c), true);
    UpdateCentreOfMass(c.body);
    if (b.inWorld) _world.updateSingleAabb(b.body.get());
  } else if (c.objectInWorld) {
    btVector3 lo, hi;
    c.object->getCollisionShape()->getAabb(c.object->getWorldTransform(), lo, hi);
    c.object->setWorldTransform(ShapeWorld(c));
    _world.updateSingleAabb(c.object.get());
    if (!c.isTrigger) {
      // Wakes the bodies around the place it left, then those around the place it reached.
      WakeAround(lo, hi);
      c.object->getCollisionShape()->getAabb(c.object->getWorldTransform(), lo, hi);
      WakeAround(lo, hi);
    }
  }
}

// This is the object's pose; the shape's own centre offset is not included.
PhysicsPose PhysicsWorld::Impl::ColliderPose(ColliderId id) const {
  const btTransform t = ObjectWorld(Collider(id));
  return PhysicsPose{physics::ToGlm(t.getOrigin()), physics::ToGlm(t.getRotation())};
}

void PhysicsWorld::Impl::SetColliderShape(ColliderId id, const ColliderShapeDesc& shape) {
  ValidateShape(shape);
  ColliderRecord& c = Collider(id);
  Unplace(id.index);
  c.desc = shape;
  RebuildShape(c);
  Place(id.index);
}

void PhysicsWorld::Impl::SetTrigger(ColliderId id, bool isTrigger) {
  ColliderRecord& c = Collider(id);
  if (c.isTrigger == isTrigger) return;
  // Unplace must see the old flag, which decides whether neighbours are woken.
  Unplace(id.index);
  c.isTrigger = isTrigger;
  Place(id.index);
}

// Pose, shape and layer changes made while disabled are kept in the record, and Place applies them
// on enabling.
void PhysicsWorld::Impl::SetEnabled(ColliderId id, bool enabled) {
  ColliderRecord& c = Collider(id);
  if (c.enabled == enabled) return;
  if (!enabled) {
    _triggers.RemoveCollider(id);
    Unplace(id.index);
    c.enabled = false;
  } else {
    c.enabled = true;
    Place(id.index);
  }
}

void PhysicsWorld::Impl::SetLayer(ColliderId id, int layer) {
  Layer(layer);
  ColliderRecord& c = Collider(id);
  if (c.layer == layer) return;
  // RemovePlaced looks in the list of c.layer; with the new layer already set, it would overwrite
  // an entry of the wrong list.
  Unplace(id.index);
  c.layer = layer;
  Place(id.index);
}

Aabb PhysicsWorld::Impl::WorldBounds(ColliderId id) const {
  const ColliderRecord& c = Collider(id);
  return physics::WorldBounds(Placed(c));
}

void PhysicsWorld::Impl::AttachToBody(ColliderId id, BodyId body) {
  ColliderRecord& c = Collider(id);
  if (body && !IsValid(body)) throw MissingReferenceError("physics: no body " + std::to_string(body.index));
  const std::uint32_t target = body ? body.index : NoSlot;
  if (c.body == target) return;
  Unplace(id.index);
  // Taken before Detach clears the body, so the collider stays where it is in the world: from x =
  // 2 on an unrotated body at 10 it goes to 12, then to x = 7 on one at 5. A null body leaves it
  // static at 12.
  c.objectPose = ObjectWorld(c);
  Detach(id.index);
  if (target != NoSlot) {
    c.body = target;
    c.objectPose = ObjectFrame(_bodies[target]).inverse() * c.objectPose;
    _bodies[target].attached.push_back(id.index);
  }
  RebuildShape(c);
  Place(id.index);
}

BodyId PhysicsWorld::Impl::AttachedBody(ColliderId id) const {
  return BodyIdOf(Collider(id).body);
}

}  // namespace skyrend
