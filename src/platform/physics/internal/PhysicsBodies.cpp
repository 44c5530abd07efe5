/*
 * Keeps the rigid bodies of the physics world: their slots, mass, collider children, poses,
 * velocities and forces. Bullet holds a body's pose at its centre of mass while callers speak of
 * the object's own frame, so poses go in through MassFrame and come out through ObjectFrame. A
 * change to the solid colliders or the kinematic state takes the body out of the world, edits it
 * and adds it again; AddBodyToWorld then derives mass, sweep settings and collision filters from
 * the record. ClampFastMotion works on a finished step, from the pose in stepStart to the one
 * Bullet reached.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/Errors.h"
#include "platform/physics/internal/BulletMath.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"

namespace skyrend {

using physics::BodyRecord;
using physics::ColliderRecord;
using physics::NoSlot;
using physics::ObjectKind;
using physics::ToBt;
using physics::ToGlm;

namespace {

bool Finite(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

glm::vec3 CheckedVector(glm::vec3 v, const char* name) {
  if (!Finite(v)) throw ArgumentError(name, "not finite");
  return v;
}

// Rejects quaternions shorter than about 1e-6, whose direction would be mostly rounding noise, and
// scales the rest to unit length, so callers may pass (0, 0, 0, 2) and get the identity.
glm::quat CheckedRotation(glm::quat q, const char* name) {
  if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w) ||
      glm::dot(q, q) < 1e-12f)
    throw ArgumentError(name, "not a finite, non-zero quaternion");
  return glm::normalize(q);
}

float CheckedMass(float mass) {
  // NaN fails every comparison, so the range test alone would let it through; isfinite catches it.
  if (!std::isfinite(mass) || mass <= 0.0f) throw ArgumentOutOfRangeError("mass", "must be positive");
  return mass;
}

float CheckedDrag(float drag, const char* name) {
  if (!std::isfinite(drag) || drag < 0.0f) throw ArgumentOutOfRangeError(name, "must not be negative");
  return drag;
}

// Dynamic bodies sleep once slower than this (units and radians per second) for a while: slow enough that
// nothing visibly creeping is frozen, high enough that resting stacks stop costing solver time.
constexpr btScalar SleepLinear = 0.1f;
constexpr btScalar SleepAngular = 0.1f;

// Half the collider's thinnest extent, from which ApplyCcd sizes the sweep. A box with half
// extents 0.2, 1 and 3 gives 0.2; a mesh is measured by its bounds in its own frame.
double MinRadius(const ColliderRecord& c) {
  const auto& s = c.scaled;
  switch (s.kind) {
    case ColliderShape::Box:
      return std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
    case ColliderShape::Sphere:
    case ColliderShape::Capsule:
      return s.radius;
    case ColliderShape::Mesh: {
      btVector3 lo, hi;
      c.shapes.shape->getAabb(btTransform::getIdentity(), lo, hi);
      const btVector3 half = (hi - lo) * 0.5f;
      return std::min({half.x(), half.y(), half.z()});
    }
  }
  return 0.0;
}

// A solid shape's volume, for weighting its centre: uniform density.
double Volume(const ColliderRecord& c) {
  const auto& s = c.scaled;
  constexpr double Pi = 3.14159265358979323846;
  switch (s.kind) {
    case ColliderShape::Box:
      return 8.0 * s.halfExtents.x * s.halfExtents.y * s.halfExtents.z;
    case ColliderShape::Sphere:
      return 4.0 / 3.0 * Pi * s.radius * s.radius * s.radius;
    case ColliderShape::Capsule:
      // A cylinder of length 2 * halfSegment plus the two caps, which make one sphere. Radius 1
      // and half segment 1 give pi * (2 + 4/3), about 10.47.
      return Pi * s.radius * s.radius * (2.0 * s.halfSegment + 4.0 / 3.0 * s.radius);
    // The volume of the bounding box stands in for that of the hull. It is at least as large, so a
    // mesh can weigh more in the centre than its real volume would.
    case ColliderShape::Mesh: {
      btVector3 lo, hi;
      c.shapes.shape->getAabb(btTransform::getIdentity(), lo, hi);
      const btVector3 size = hi - lo;
      return static_cast<double>(size.x()) * size.y() * size.z();
    }
  }
  return 0.0;
}

// Where the shape's own centre is in its object's frame (a hull's is the middle of its bounds).
btVector3 ShapeCentre(const ColliderRecord& c) {
  const btTransform t = c.objectPose * c.ShapeOffset();
  if (c.scaled.kind != ColliderShape::Mesh) return t.getOrigin();
  btVector3 lo, hi;
  c.shapes.shape->getAabb(btTransform::getIdentity(), lo, hi);
  return t * ((lo + hi) * 0.5f);
}

}  // namespace

// The index is checked first, as the other two tests read the slot. The generation tells apart
// bodies that used the same slot one after the other, so an id kept past DestroyBody fails here.
bool PhysicsWorld::Impl::IsValid(BodyId id) const {
  return id.index < _bodies.size() && _bodies[id.index].alive &&
         _bodies[id.index].generation == id.generation;
}

BodyRecord& PhysicsWorld::Impl::Body(BodyId id) {
  if (!IsValid(id)) throw MissingReferenceError("physics: no body " + std::to_string(id.index));
  return _bodies[id.index];
}

const BodyRecord& PhysicsWorld::Impl::Body(BodyId id) const {
  // Shares the check and the exception of the other overload. The cast is harmless because that
  // overload changes nothing and the result is const again.
  return const_cast<Impl*>(this)->Body(id);
}

// All arguments are checked before a slot is taken, so a rejected description leaves the world
// unchanged. A body created disabled gets its slot and pose, but AddBodyToWorld returns early and
// it stays out of the simulation until SetBodyEnabled.
BodyId PhysicsWorld::Impl::CreateBody(const BodyDesc& desc) {
  CheckedVector(desc.position, "position");
  const glm::quat rotation = CheckedRotation(desc.rotation, "rotation");
  CheckedMass(desc.mass);
  CheckedDrag(desc.drag, "drag");
  CheckedDrag(desc.angularDrag, "angularDrag");

  std::uint32_t slot;
  if (_freeBodies.empty()) {
    slot = static_cast<std::uint32_t>(_bodies.size());
    _bodies.emplace_back();
  } else {
    slot = _freeBodies.back();
    _freeBodies.pop_back();
  }
  BodyRecord& b = _bodies[slot];
  b.alive = true;
  b.desc = desc;
  b.compound = std::make_unique<btCompoundShape>(false, 0);
  // The unit inertia is only a start value: ApplyMassProps replaces it when the body enters the
  // world. There is no motion state, so poses are read from and written to the body directly.
  btRigidBody::btRigidBodyConstructionInfo info(desc.mass, nullptr, b.compound.get(), btVector3(1, 1, 1));
  info.m_linearSleepingThreshold = SleepLinear;
  info.m_angularSleepingThreshold = SleepAngular;
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserIndex(static_cast<int>(slot));
  b.body->setUserIndex2(static_cast<int>(ObjectKind::Body));
  // Without this flag Bullet would put the world's gravity on the body when it is added,
  // overriding the choice made by useGravity.
  b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  const btTransform pose = physics::MakeTransform(desc.position, rotation);  // no colliders yet: no shift
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  b.previous = pose;
  AddBodyToWorld(slot);
  return BodyIdOf(slot);
}

// Joints go first, while the body they refer to still exists, then the body leaves the world, then
// its colliders are detached. The slot is reset last and its generation raised, so old ids stop
// matching before the slot is used again.
void PhysicsWorld::Impl::DestroyBody(BodyId id) {
  BodyRecord& b = Body(id);
  // A copy, like the list of attached colliders below, so that the loop stays valid when the calls
  // in it change the body's own list.
  const std::vector<std::uint32_t> joints = b.joints;
  for (std::uint32_t j : joints) DestroyJoint(JointId{j, _joints[j].generation});
  RemoveBodyFromWorld(id.index);
  b.desc.enabled = false;  // no re-entry while its colliders leave
  const std::vector<std::uint32_t> attached = b.attached;
  for (std::uint32_t slot : attached) AttachToBody(IdOf(slot), BodyId{});
  const std::uint32_t generation = b.generation;
  b = BodyRecord{};
  b.generation = generation + 1;
  _freeBodies.push_back(id.index);
}

// Keeps three things in step: the order of the compound's children, b.children, and each
// collider's childIndex. The index is read before the shape is added, when the child count equals
// the place the new child will get. Filter bits are handed to Bullet on insertion, which is one
// reason for leaving and entering the world again.
void PhysicsWorld::Impl::AddChild(std::uint32_t bodySlot, std::uint32_t colliderSlot) {
  BodyRecord& b = _bodies[bodySlot];
  ColliderRecord& c = _colliders[colliderSlot];
  RemoveBodyFromWorld(bodySlot);
  c.childIndex = b.compound->getNumChildShapes();
  b.compound->addChildShape(ChildTransform(b, c), c.shapes.shape.get());
  b.children.push_back(colliderSlot);
  UpdateCentreOfMass(bodySlot);
  AddBodyToWorld(bodySlot);
}

void PhysicsWorld::Impl::RemoveChild(std::uint32_t bodySlot, std::uint32_t colliderSlot) {
  BodyRecord& b = _bodies[bodySlot];
  ColliderRecord& c = _colliders[colliderSlot];
  RemoveBodyFromWorld(bodySlot);
  // Bullet fills the hole with the last child.
  const int index = c.childIndex;
  // Read before the removal, while the count still includes the child that leaves.
  const int last = b.compound->getNumChildShapes() - 1;
  b.compound->removeChildShapeByIndex(index);
  b.compound->recalculateLocalAabb();
  // Mirrors Bullet's swap. With children 4, 7, 9 and index 0 removed, the list becomes 9, 7 and
  // collider 9 gets childIndex 0. If the last child itself leaves, nothing needs to move.
  if (index != last) {
    b.children[index] = b.children[last];
    _colliders[b.children[index]].childIndex = index;
  }
  b.children.pop_back();
  c.childIndex = -1;
  UpdateCentreOfMass(bodySlot);
  AddBodyToWorld(bodySlot);
}

// Puts the centre at the mean of the shapes' centres, weighted by volume, and moves everything
// that is stored relative to it. Volumes 1 and 3 at x = 0 and x = 4 give x = 3. Without children
// the centre returns to the object's origin.
void PhysicsWorld::Impl::UpdateCentreOfMass(std::uint32_t bodySlot) {
  BodyRecord& b = _bodies[bodySlot];
  glm::dvec3 sum(0.0);
  double total = 0.0;
  for (std::uint32_t slot : b.children) {
    const double v = Volume(_colliders[slot]);
    sum += physics::ToGlmD(ShapeCentre(_colliders[slot])) * v;
    total += v;
  }
  if (!(total > 0.0)) {
    // Only flat shapes (or none): their plain middle.
    sum = glm::dvec3(0.0);
    for (std::uint32_t slot : b.children) sum += physics::ToGlmD(ShapeCentre(_colliders[slot]));
    total = static_cast<double>(b.children.size());
  }
  const btVector3 centre = total > 0.0 ? ToBt(sum / total) : btVector3(0, 0, 0);
  // The children are already placed relative to this centre, so there is nothing to move.
  if (centre == b.centre) return;

  // Every pose Bullet keeps moves with the centre, so the object stays where it is, its motion included:
  // the new centre moves with the velocity of that point of the body.
  const btVector3 shift = centre - b.centre;
  // The shift is in the body's frame, so each pose turns it by its own rotation. The earlier poses
  // need it too, or interpolation and the sweep would see a jump that never happened.
  auto move = [&](btTransform& t) { t.setOrigin(t.getOrigin() + t.getBasis() * shift); };
  btTransform world = b.body->getWorldTransform();
  btTransform interpolation = b.body->getInterpolationWorldTransform();
  move(world);
  move(interpolation);
  move(b.previous);
  move(b.stepStart);
  const btVector3 worldShift = b.body->getWorldTransform().getBasis() * shift;
  b.body->setWorldTransform(world);
  b.body->setInterpolationWorldTransform(interpolation);
  // The velocity of a point at offset r from the centre is v + w x r. A spin of 2 about z and an
  // offset of 1 along x add 2 along y.
  if (!b.desc.isKinematic)
    b.body->setLinearVelocity(b.body->getLinearVelocity() + b.body->getAngularVelocity().cross(worldShift));
  b.centre = centre;
  // Child transforms are relative to the centre, so each one changes. The false puts off the
  // bounds, which are then recomputed once for all children.
  for (size_t i = 0; i < b.children.size(); ++i)
    b.compound->updateChildTransform(static_cast<int>(i), ChildTransform(b, _colliders[b.children[i]]),
                                     false);
  b.compound->recalculateLocalAabb();
  if (b.inWorld) _world.updateSingleAabb(b.body.get());
  for (std::uint32_t j : b.joints) ApplyJointFrames(_joints[j]);
}

// Must run before the body is added, because Bullet sorts bodies into static and moving ones by
// these flags and the mass. The inertia tensor is updated last, from the new mass properties and
// the current rotation.
void PhysicsWorld::Impl::ApplyMassProps(BodyRecord& b) {
  btRigidBody& rb = *b.body;
  if (b.desc.isKinematic) {
    rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setMassProps(0.0f, btVector3(0, 0, 0));
  } else {
    rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    btVector3 inertia;
    if (b.children.empty()) {
      // Nothing to take a shape from: a ball of radius 0.5.
      inertia = btVector3(1, 1, 1) * (0.1f * b.desc.mass);
    } else {
      b.compound->calculateLocalInertia(b.desc.mass, inertia);
      // Bullet reads a zero inertia as an axis that can't turn, so flat or thin shapes get a small
      // floor that grows with the mass.
      inertia.setMax(btVector3(1e-6f, 1e-6f, 1e-6f) * b.desc.mass);
    }
    rb.setMassProps(b.desc.mass, inertia);
  }
  ApplyFactors(b);
  rb.updateInertiaTensor();
}

// A factor of 0 removes the solver's and the forces' effect along that world axis. It doesn't
// touch velocity already there; SetConstraints clears that itself.
void PhysicsWorld::Impl::ApplyFactors(BodyRecord& b) {
  const std::uint8_t k = b.desc.constraints;
  b.body->setLinearFactor(
      btVector3((k & FreezePositionX) ? 0 : 1, (k & FreezePositionY) ? 0 : 1, (k & FreezePositionZ) ? 0 : 1));
  b.body->setAngularFactor(
      btVector3((k & FreezeRotationX) ? 0 : 1, (k & FreezeRotationY) ? 0 : 1, (k & FreezeRotationZ) ? 0 : 1));
}

// Continuous detection is Bullet's motion clamping: a body that moves further in a step than its motion
// threshold is swept, as a sphere of the swept-sphere radius embedded in it, and stopped at the first hit.
// Both continuous modes set it up the same way, sized by the body's thinnest collider. Bullet itself clamps
// only bodies whose shape is a single convex shape, and ours are compounds, so ClampFastMotion runs the sweep
// after the step from these two settings; it never acts on kinematic bodies, whose moves are exact.
void PhysicsWorld::Impl::ApplyCcd(BodyRecord& b) {
  // Zero switches the sweep off, which also covers a body without colliders. A thinnest half
  // extent of 0.25 gives a threshold of 0.25 and a sphere of radius 0.2, small enough to stay
  // inside the shape.
  double radius = 0.0;
  if (b.desc.collisionDetection != CollisionDetection::Discrete && !b.children.empty()) {
    radius = std::numeric_limits<double>::infinity();
    for (std::uint32_t slot : b.children) radius = std::min(radius, MinRadius(_colliders[slot]));
  }
  b.body->setCcdMotionThreshold(static_cast<btScalar>(radius));
  b.body->setCcdSweptSphereRadius(static_cast<btScalar>(radius * 0.8));
}

void PhysicsWorld::Impl::ClampFastMotion(std::uint32_t slot) {
  BodyRecord& b = _bodies[slot];
  const btScalar threshold = b.body->getCcdMotionThreshold();
  if (threshold <= 0.0f || !b.inWorld || b.desc.isKinematic) return;
  btVector3 lo, hi;
  b.compound->getAabb(btTransform::getIdentity(), lo, hi);
  // The sphere travels with the middle of the compound's bounds, not with the centre of mass.
  // Taking that point through both poses includes the path it makes when the body turns.
  const btVector3 centre = (lo + hi) * 0.5f;
  const glm::dvec3 from = physics::ToGlmD(b.stepStart * centre);
  const glm::dvec3 to = physics::ToGlmD(b.body->getWorldTransform() * centre);
  const double length = glm::length(to - from);
  if (length <= threshold) return;
  const glm::dvec3 dir = (to - from) / length;
  const double radius = b.body->getCcdSweptSphereRadius();

  _candidates.clear();
  struct Collector : btBroadphaseRayCallback {
    std::vector<const btCollisionObject*>* out;
    bool process(const btBroadphaseProxy* proxy) override {
      out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      return true;
    }
  } collector;
  collector.out = &_candidates;
  const btVector3 d = ToBt(dir);
  // The broadphase expects its caller to fill in these ray fields. An axis without motion gets a
  // huge inverse instead of a division by zero.
  for (int i = 0; i < 3; ++i) {
    collector.m_rayDirectionInverse[i] = d[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / d[i];
    collector.m_signs[i] = collector.m_rayDirectionInverse[i] < 0.0f;
  }
  collector.m_lambda_max = static_cast<btScalar>(length);
  // Widens the ray to the sphere's radius, with a small margin so that rounding doesn't drop an
  // object the exact sweep would hit.
  const btScalar pad = static_cast<btScalar>(radius) + 1e-3f;
  _broadphase.rayTest(ToBt(from), ToBt(to), collector, btVector3(-pad, -pad, -pad), btVector3(pad, pad, pad));

  const btBroadphaseProxy* own = b.body->getBroadphaseHandle();
  double best = length;
  glm::dvec3 normal(0.0);
  for (const btCollisionObject* object : _candidates) {
    if (object == b.body.get()) continue;
    ForEachCollider(object, [&](std::uint32_t other) {
      const ColliderRecord& c = _colliders[other];
      // Both directions must allow the contact: the body's mask must hold the other collider's
      // layer, and that layer's mask must hold at least one layer of the body. It is tested per
      // collider because a compound's own filter bits are the union of its children's layers.
      if (c.isTrigger || (own->m_collisionFilterMask & static_cast<int>(LayerBit(c.layer))) == 0 ||
          (own->m_collisionFilterGroup & static_cast<int>(_collideMask[c.layer])) == 0)
        return;
      // Each sweep is only as long as the nearest hit so far, so the order of the candidates
      // affects the work done and not which distance is smallest.
      const auto hit = physics::Sweep(Placed(c), from, dir, best, radius, false);
      // Already touching at the start: the contact solver has it, as Bullet's clamping assumes.
      if (hit && hit->distance > 0.0 && hit->distance < best) {
        best = hit->distance;
        normal = hit->normal;
      }
    });
  }
  if (best >= length) return;
  btTransform t = b.body->getWorldTransform();
  // Takes back the part of the path beyond the hit: with a length of 2 and a hit at 0.5 the body
  // moves back 1.5. Its rotation stays as the step left it.
  t.setOrigin(t.getOrigin() + ToBt(dir * (best - length)));
  b.body->setWorldTransform(t);
  b.body->setInterpolationWorldTransform(t);
  const btVector3 n = ToBt(normal);
  const btVector3 v = b.body->getLinearVelocity();
  const btScalar into = v.dot(n);
  // Removes only the speed into the surface, so the body can slide on. Velocity (3, -4, 0) on a
  // normal of (0, 1, 0) becomes (3, 0, 0), while a body already moving away keeps its velocity.
  if (into < 0.0f) b.body->setLinearVelocity(v - n * into);
}

// Does nothing for a body that is already in the world, dead or disabled, so callers needn't
// check. Its joints come last, since they need the body in place.
void PhysicsWorld::Impl::AddBodyToWorld(std::uint32_t slot) {
  BodyRecord& b = _bodies[slot];
  if (b.inWorld || !b.alive || !b.desc.enabled) return;
  ApplyMassProps(b);
  ApplyCcd(b);
  LayerBits group = 0, mask = 0;
  // One Bullet object stands for all children, so its group and mask are the unions of theirs. A
  // body without colliders gets zeros and collides with nothing.
  for (std::uint32_t c : b.children) {
    group |= LayerBit(_colliders[c].layer);
    mask |= _collideMask[_colliders[c].layer];
  }
  _world.addRigidBody(b.body.get(), static_cast<int>(group), static_cast<int>(mask));
  b.body->setGravity(b.desc.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
  if (b.desc.isKinematic) {
    b.body->setActivationState(DISABLE_DEACTIVATION);
  } else {
    // The plain setter refuses to leave DISABLE_DEACTIVATION, which a body that was kinematic
    // still carries, so the state has to be forced.
    b.body->forceActivationState(ACTIVE_TAG);
    b.body->setDeactivationTime(0.0f);
  }
  b.inWorld = true;
  for (std::uint32_t j : b.joints) SyncJoint(j);
}

// Joints leave before the body they hold. The bounds are taken while the body is still registered
// and serve to wake what rested on it or against it, which would otherwise sleep on in mid-air.
void PhysicsWorld::Impl::RemoveBodyFromWorld(std::uint32_t slot) {
  BodyRecord& b = _bodies[slot];
  if (!b.inWorld) return;
  for (std::uint32_t j : b.joints) RemoveJointFromWorld(j);
  btVector3 lo, hi;
  b.body->getAabb(lo, hi);
  _world.removeRigidBody(b.body.get());
  b.inWorld = false;
  WakeAround(lo, hi);
}

// Triggers are Bullet objects of their own and don't follow the body by themselves, so their pose
// and broadphase bounds are copied over whenever it moves.
void PhysicsWorld::Impl::SyncAttachedTriggers(const BodyRecord& b) {
  for (std::uint32_t slot : b.attached) {
    ColliderRecord& c = _colliders[slot];
    if (!c.objectInWorld) continue;
    c.object->setWorldTransform(ShapeWorld(c));
    _world.updateSingleAabb(c.object.get());
  }
}

void PhysicsWorld::Impl::ApplyMoveRequests(BodyRecord& b) {
  if (!b.movePosition && !b.moveRotation) return;
  // Requests refer to the object's frame, so they are combined there and converted once at the
  // end: where the centre of mass lands depends on the new rotation as well as the position. A
  // part that wasn't requested keeps its current value.
  btTransform target = ObjectFrame(b);
  if (b.movePosition) target.setOrigin(ToBt(*b.movePosition));
  if (b.moveRotation) target.setRotation(ToBt(*b.moveRotation));
  b.movePosition.reset();
  b.moveRotation.reset();
  target = MassFrame(b, target);
  b.body->setWorldTransform(target);
  // A kinematic body keeps its old interpolation pose: Bullet derives the velocity with which it pushes
  // others from the difference. A dynamic body is simply set there.
  if (!b.desc.isKinematic || !b.inWorld) b.body->setInterpolationWorldTransform(target);
  if (!b.desc.isKinematic) b.body->activate(true);
}

void PhysicsWorld::Impl::Teleported(std::uint32_t slot) {
  BodyRecord& b = _bodies[slot];
  if (b.inWorld) _world.updateSingleAabb(b.body.get());
  SyncAttachedTriggers(b);
  // An automatic anchor follows from where the two sides are, so a jump of the body means working
  // it out again.
  for (std::uint32_t j : b.joints)
    if (_joints[j].desc.autoConfigureConnectedAnchor) AutoConfigure(_joints[j]);
}

// Reports a requested move as if it had been made, so a caller reads back what it just set
// although Bullet's pose changes only in ApplyMoveRequests.
PhysicsPose PhysicsWorld::Impl::BodyPose(BodyId id) const {
  const BodyRecord& b = Body(id);
  const btTransform t = ObjectFrame(b);
  return PhysicsPose{b.movePosition ? *b.movePosition : ToGlm(t.getOrigin()),
                     b.moveRotation ? *b.moveRotation : ToGlm(t.getRotation())};
}

PhysicsPose PhysicsWorld::Impl::InterpolatedBodyPose(BodyId id, float alpha) const {
  const BodyRecord& b = Body(id);
  const btTransform t = ObjectFrame(b);
  if (!b.desc.interpolate) return PhysicsPose{ToGlm(t.getOrigin()), ToGlm(t.getRotation())};
  // Outside 0 to 1 the pose would be extrapolated. Between x = 0 and x = 4, an alpha of 0.25 gives
  // 1.
  const float a = std::clamp(alpha, 0.0f, 1.0f);
  const btTransform previous = ObjectFrame(b, b.previous);
  return PhysicsPose{glm::mix(ToGlm(previous.getOrigin()), ToGlm(t.getOrigin()), a),
                     glm::slerp(ToGlm(previous.getRotation()), ToGlm(t.getRotation()), a)};
}

// A jump, not a motion: the current, interpolation and previous poses all become the new one, so
// nothing is blended across the gap and a kinematic body gets no pushing velocity from it.
// Requested moves are dropped, and a dynamic body's velocity is kept.
void PhysicsWorld::Impl::SetBodyPose(BodyId id, glm::vec3 position, glm::quat rotation) {
  CheckedVector(position, "position");
  rotation = CheckedRotation(rotation, "rotation");
  BodyRecord& b = Body(id);
  const btTransform pose = MassFrame(b, physics::MakeTransform(position, rotation));
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  b.previous = pose;
  b.movePosition.reset();
  b.moveRotation.reset();
  if (!b.desc.isKinematic) b.body->activate(true);
  Teleported(id.index);
}

void PhysicsWorld::Impl::MovePosition(BodyId id, glm::vec3 position) {
  Body(id).movePosition = CheckedVector(position, "position");
}

void PhysicsWorld::Impl::MoveRotation(BodyId id, glm::quat rotation) {
  Body(id).moveRotation = CheckedRotation(rotation, "rotation");
}

glm::vec3 PhysicsWorld::Impl::LinearVelocity(BodyId id) const {
  const BodyRecord& b = Body(id);
  if (b.desc.isKinematic) return glm::vec3(0.0f);
  return ToGlm(b.body->getLinearVelocity());
}

void PhysicsWorld::Impl::SetLinearVelocity(BodyId id, glm::vec3 velocity) {
  CheckedVector(velocity, "velocity");
  BodyRecord& b = Body(id);
  if (b.desc.isKinematic) return;
  // The factor is 0 on frozen axes, so a velocity set by hand can't move the body along them.
  b.body->setLinearVelocity(ToBt(velocity) * b.body->getLinearFactor());
  // Setting zero doesn't wake a sleeping body, so code that stops a body in every step lets it
  // rest.
  if (velocity != glm::vec3(0.0f)) b.body->activate(true);
}

glm::vec3 PhysicsWorld::Impl::AngularVelocity(BodyId id) const {
  const BodyRecord& b = Body(id);
  if (b.desc.isKinematic) return glm::vec3(0.0f);
  return ToGlm(b.body->getAngularVelocity());
}

void PhysicsWorld::Impl::SetAngularVelocity(BodyId id, glm::vec3 velocity) {
  CheckedVector(velocity, "velocity");
  BodyRecord& b = Body(id);
  if (b.desc.isKinematic) return;
  b.body->setAngularVelocity(ToBt(velocity) * b.body->getAngularFactor());
  if (velocity != glm::vec3(0.0f)) b.body->activate(true);
}

void PhysicsWorld::Impl::AddForce(BodyId id, glm::vec3 force, ForceMode mode) {
  CheckedVector(force, "force");
  BodyRecord& b = Body(id);
  if (b.desc.isKinematic) return;
  btRigidBody& rb = *b.body;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      rb.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Multiplied by the mass because Bullet divides by it: an acceleration of 2 on a mass of 4
      // is applied as a force of 8. Forces act over the step, while the two modes below change the
      // velocity at once.
      rb.applyCentralForce(f * b.desc.mass);
      break;
    case ForceMode::Impulse:
      rb.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      rb.setLinearVelocity(rb.getLinearVelocity() + f * rb.getLinearFactor());
      break;
  }
  rb.activate(true);
}

void PhysicsWorld::Impl::AddTorque(BodyId id, glm::vec3 torque, ForceMode mode) {
  CheckedVector(torque, "torque");
  BodyRecord& b = Body(id);
  if (b.desc.isKinematic) return;
  btRigidBody& rb = *b.body;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      rb.applyTorque(t);
      break;
    case ForceMode::Acceleration: {
      // Torque that gives this angular acceleration: the world inertia tensor times it.
      const btMatrix3x3& basis = rb.getWorldTransform().getBasis();
      const btVector3 invDiag = rb.getInvInertiaDiagLocal();
      btVector3 local = basis.transpose() * t;
      // Bullet stores the inverse inertia along the body's own axes, hence the turn into its frame
      // and back. An inverse of 0.5 and a wanted acceleration of 3 give a torque of 6; an axis
      // with inverse 0 can't turn and gets none.
      for (int i = 0; i < 3; ++i) local[i] = invDiag[i] > 0 ? local[i] / invDiag[i] : 0;
      rb.applyTorque(basis * local);
      break;
    }
    case ForceMode::Impulse:
      rb.applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor());
      break;
  }
  rb.activate(true);
}

// The body leaves the world first, because Bullet files it as static or moving on insertion.
// Velocities, forces and the interpolation difference are cleared so that no motion from the old
// mode carries over.
void PhysicsWorld::Impl::SetKinematic(BodyId id, bool isKinematic) {
  BodyRecord& b = Body(id);
  if (b.desc.isKinematic == isKinematic) return;
  RemoveBodyFromWorld(id.index);
  b.desc.isKinematic = isKinematic;
  b.body->setLinearVelocity(btVector3(0, 0, 0));
  b.body->setAngularVelocity(btVector3(0, 0, 0));
  b.body->clearForces();
  b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
  if (isKinematic) {
    b.body->setActivationState(DISABLE_DEACTIVATION);
  } else {
    b.body->forceActivationState(ACTIVE_TAG);
  }
  if (b.desc.enabled) {
    AddBodyToWorld(id.index);
  } else {
    // A disabled body isn't added, so its mass and flags are brought up to date here.
    ApplyMassProps(b);
  }
}

void PhysicsWorld::Impl::SetUseGravity(BodyId id, bool useGravity) {
  BodyRecord& b = Body(id);
  b.desc.useGravity = useGravity;
  b.body->setGravity(useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
  if (useGravity && !b.desc.isKinematic) b.body->activate(true);
}

void PhysicsWorld::Impl::SetMass(BodyId id, float mass) {
  BodyRecord& b = Body(id);
  b.desc.mass = CheckedMass(mass);
  ApplyMassProps(b);
}

void PhysicsWorld::Impl::SetDrag(BodyId id, float drag) {
  // Changes only the record; Bullet's own damping isn't set here.
  Body(id).desc.drag = CheckedDrag(drag, "drag");
}

void PhysicsWorld::Impl::SetAngularDrag(BodyId id, float angularDrag) {
  Body(id).desc.angularDrag = CheckedDrag(angularDrag, "angularDrag");
}

void PhysicsWorld::Impl::SetCollisionDetection(BodyId id, CollisionDetection mode) {
  BodyRecord& b = Body(id);
  b.desc.collisionDetection = mode;
  // Takes effect without adding the body again, as ClampFastMotion reads these settings from the
  // body when it runs.
  ApplyCcd(b);
}

void PhysicsWorld::Impl::SetInterpolate(BodyId id, bool interpolate) {
  Body(id).desc.interpolate = interpolate;
}

void PhysicsWorld::Impl::SetConstraints(BodyId id, std::uint8_t constraints) {
  BodyRecord& b = Body(id);
  b.desc.constraints = constraints;
  ApplyFactors(b);
  // New factors don't stop motion that is already there. Freezing y turns a velocity of (2, 3, 0)
  // into (2, 0, 0).
  b.body->setLinearVelocity(b.body->getLinearVelocity() * b.body->getLinearFactor());
  b.body->setAngularVelocity(b.body->getAngularVelocity() * b.body->getAngularFactor());
}

void PhysicsWorld::Impl::SetBodyEnabled(BodyId id, bool enabled) {
  BodyRecord& b = Body(id);
  if (b.desc.enabled == enabled) return;
  b.desc.enabled = enabled;
  if (enabled) {
    AddBodyToWorld(id.index);
    // Brings the triggers to the body's current pose once it is back.
    SyncAttachedTriggers(b);
  } else {
    RemoveBodyFromWorld(id.index);
  }
}

bool PhysicsWorld::Impl::IsSleeping(BodyId id) const {
  const BodyRecord& b = Body(id);
  // A body that is merely about to sleep still counts as awake, and a kinematic one never sleeps.
  return !b.desc.isKinematic && b.body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::Impl::WakeUp(BodyId id) {
  BodyRecord& b = Body(id);
  if (!b.desc.isKinematic) b.body->activate(true);
}

}  // namespace skyrend
