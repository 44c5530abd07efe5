/*
 * Keeps character joints, each a Bullet cone-twist constraint between a body and either a second
 * body or the world. Creation records the bodies' relative orientation at that moment as the rest
 * pose. ApplyJointFrames turns the stored description into Bullet's frames and limits, and runs
 * again whenever anchors, axes or limits change. SyncJoint holds the constraint in the world only
 * while the bodies it needs are there. Each body also lists the slots of its joints, and those
 * lists must stay in step with the joint records.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Errors.h"
#include "platform/physics/internal/BulletMath.h"
#include "platform/physics/internal/ConeTwistMapping.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"

namespace skyrend {

using physics::BodyRecord;
using physics::JointRecord;
using physics::ToBt;
using physics::ToGlm;

namespace {

bool Finite(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Joint axes as columns: x the twist axis, z the swing axis made perpendicular to it, y = z cross x.
btMatrix3x3 JointBasis(glm::vec3 axis, glm::vec3 swingAxis) {
  btVector3 x = ToBt(axis);
  // A zero axis falls back to x, since normalizing it would divide by zero.
  if (x.length2() < 1e-12f) x = btVector3(1, 0, 0);
  x.normalize();
  btVector3 z = ToBt(swingAxis);
  // Removes the part of the swing axis that lies along x. For axis (1, 0, 0) and swing axis (1, 1,
  // 0), z becomes (0, 1, 0) and y = z cross x is (0, 0, -1).
  z -= x * x.dot(z);
  // Nothing is left when the swing axis is zero or parallel to the twist axis; btPlaneSpace1 then
  // supplies some perpendicular direction.
  if (z.length2() < 1e-12f) {
    btVector3 unused;
    btPlaneSpace1(x, z, unused);
  }
  z.normalize();
  const btVector3 y = z.cross(x);
  // The constructor takes its values row by row, so each row gathers one component of x, y and z
  // to make them columns.
  return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

}  // namespace

bool PhysicsWorld::Impl::IsValid(JointId id) const {
  return id.index < _joints.size() && _joints[id.index].alive &&
         _joints[id.index].generation == id.generation;
}

JointRecord& PhysicsWorld::Impl::Joint(JointId id) {
  if (!IsValid(id)) throw MissingReferenceError("physics: no joint " + std::to_string(id.index));
  return _joints[id.index];
}

const JointRecord& PhysicsWorld::Impl::Joint(JointId id) const {
  return const_cast<Impl*>(this)->Joint(id);
}

JointId PhysicsWorld::Impl::CreateCharacterJoint(const CharacterJointDesc& desc) {
  BodyRecord& a = Body(desc.body);
  BodyRecord* b = desc.connectedBody ? &Body(desc.connectedBody) : nullptr;
  // Both references come from the same body records, so equal addresses mean the same body.
  if (b == &a) throw ArgumentError("connectedBody", "a joint cannot connect a body to itself");
  if (!Finite(desc.anchor)) throw ArgumentError("anchor", "not finite");
  if (!Finite(desc.connectedAnchor)) throw ArgumentError("connectedAnchor", "not finite");
  if (!Finite(desc.axis)) throw ArgumentError("axis", "not finite");
  if (!Finite(desc.swingAxis)) throw ArgumentError("swingAxis", "not finite");

  std::uint32_t slot;
  if (_freeJoints.empty()) {
    slot = static_cast<std::uint32_t>(_joints.size());
    _joints.emplace_back();
  } else {
    slot = _freeJoints.back();
    _freeJoints.pop_back();
  }
  JointRecord& j = _joints[slot];
  j.alive = true;
  j.desc = desc;
  j.basisA = JointBasis(desc.axis, desc.swingAxis);
  // The current relative pose is the rest pose: the same axes, seen from the connected side.
  const btMatrix3x3 worldBasis = a.body->getWorldTransform().getBasis() * j.basisA;
  // The transpose of a rotation is its inverse, so this brings the world axes into the connected
  // body's frame. If both bodies have the same orientation, the result equals basisA.
  j.restBasisB = b ? b->body->getWorldTransform().getBasis().transpose() * worldBasis : worldBasis;
  // A provisional frame that only serves to construct the constraint; AutoConfigure or
  // ApplyJointFrames replaces it below. The constraint keeps references to the bodies, so they
  // must outlive it.
  const btTransform frame(j.basisA, ToBt(desc.anchor));
  if (b) {
    j.constraint = std::make_unique<btConeTwistConstraint>(*a.body, *b->body, frame, frame);
  } else {
    j.constraint = std::make_unique<btConeTwistConstraint>(*a.body, frame);
  }
  if (desc.autoConfigureConnectedAnchor) {
    AutoConfigure(j);
  } else {
    ApplyJointFrames(j);
  }
  a.joints.push_back(slot);
  if (b) b->joints.push_back(slot);
  // Comes last, so that the constraint enters the world with its final frames and limits.
  SyncJoint(slot);
  return JointId{slot, j.generation};
}

void PhysicsWorld::Impl::DestroyJoint(JointId id) {
  JointRecord& j = Joint(id);
  // The world holds a plain pointer to the constraint, which the reset of the record below
  // destroys, so it has to be removed first.
  RemoveJointFromWorld(id.index);
  for (BodyId body : {j.desc.body, j.desc.connectedBody}) {
    if (!body) continue;
    auto& list = _bodies[body.index].joints;
    list.erase(std::remove(list.begin(), list.end(), id.index), list.end());
  }
  const std::uint32_t generation = j.generation;
  j = JointRecord{};
  // The raised generation outlives the reset, so ids of the destroyed joint do not match the
  // slot's next user.
  j.generation = generation + 1;
  _freeJoints.push_back(id.index);
}

void PhysicsWorld::Impl::ApplyJointFrames(JointRecord& j) {
  const physics::ConeTwistSettings s = physics::MapCharacterJointLimits(j.desc.limits);
  // setLimit takes a single twist span that applies equally both ways. An off-centre range is
  // therefore centred by turning frame A about its own twist axis; with twistMid at 0 this is the
  // identity.
  const btMatrix3x3 twist(btQuaternion(btVector3(1, 0, 0), static_cast<btScalar>(-s.twistMid)));
  // The anchors are in the objects' frames; Bullet's bodies sit at their centres of mass.
  const btTransform frameA(j.basisA * twist, ToBt(j.desc.anchor) - _bodies[j.desc.body.index].centre);
  // Anchors are moved from the object's origin to its centre of mass: anchor (0, 2, 0) with centre
  // (0, 0.5, 0) gives (0, 1.5, 0). The frames thus depend on both centres and must be applied
  // again when one changes. The world side has no offset.
  const btVector3 centreB =
      j.desc.connectedBody ? _bodies[j.desc.connectedBody.index].centre : btVector3(0, 0, 0);
  const btTransform frameB(j.restBasisB, ToBt(j.desc.connectedAnchor) - centreB);
  j.constraint->setFrames(frameA, frameB);
  j.constraint->setLimit(static_cast<btScalar>(s.swingSpan1), static_cast<btScalar>(s.swingSpan2),
                         static_cast<btScalar>(s.twistSpan), static_cast<btScalar>(s.softness),
                         static_cast<btScalar>(s.biasFactor), static_cast<btScalar>(s.relaxationFactor));
}

// The connected anchor that holds the bodies where they are now.
void PhysicsWorld::Impl::AutoConfigure(JointRecord& j) {
  // Takes the anchor to world space and back into the connected frame. With unrotated bodies at x
  // = 3 and x = 5 and anchor (1, 0, 0), the world point is x = 4 and the connected anchor x = -1.
  // This overwrites any connected anchor set earlier.
  const btVector3 world = ObjectFrame(_bodies[j.desc.body.index]) * ToBt(j.desc.anchor);
  const btVector3 anchor =
      j.desc.connectedBody ? ObjectFrame(_bodies[j.desc.connectedBody.index]).invXform(world) : world;
  j.desc.connectedAnchor = ToGlm(anchor);
  ApplyJointFrames(j);
}

// Acts only when the wanted state differs from the current one, so repeated calls do no harm. A
// joint to the world needs just its first body present.
void PhysicsWorld::Impl::SyncJoint(std::uint32_t slot) {
  JointRecord& j = _joints[slot];
  const bool wanted = _bodies[j.desc.body.index].inWorld &&
                      (!j.desc.connectedBody || _bodies[j.desc.connectedBody.index].inWorld);
  if (wanted && !j.inWorld) {
    // Bullet's flag disables collision between the linked bodies, hence the negation.
    _world.addConstraint(j.constraint.get(), !j.desc.enableCollision);
    j.inWorld = true;
  } else if (!wanted && j.inWorld) {
    RemoveJointFromWorld(slot);
  }
}

void PhysicsWorld::Impl::RemoveJointFromWorld(std::uint32_t slot) {
  JointRecord& j = _joints[slot];
  if (!j.inWorld) return;
  _world.removeConstraint(j.constraint.get());
  j.inWorld = false;
}

void PhysicsWorld::Impl::SetJointLimits(JointId id, const CharacterJointLimits& limits) {
  JointRecord& j = Joint(id);
  j.desc.limits = limits;
  ApplyJointFrames(j);
  // A sleeping body would not react to the new limits until something else woke it.
  _bodies[j.desc.body.index].body->activate(true);
}

void PhysicsWorld::Impl::SetJointAutoConfigure(JointId id, bool on) {
  JointRecord& j = Joint(id);
  j.desc.autoConfigureConnectedAnchor = on;
  // Switching on captures the present pose; switching off keeps the last computed anchor.
  if (on) AutoConfigure(j);
}

void PhysicsWorld::Impl::SetJointConnectedAnchor(JointId id, glm::vec3 anchor) {
  if (!Finite(anchor)) throw ArgumentError("connectedAnchor", "not finite");
  JointRecord& j = Joint(id);
  // With auto-configuration on, this value lasts only until the next AutoConfigure, for instance
  // from SetJointAnchor.
  j.desc.connectedAnchor = anchor;
  ApplyJointFrames(j);
  _bodies[j.desc.body.index].body->activate(true);
}

void PhysicsWorld::Impl::SetJointAnchor(JointId id, glm::vec3 anchor) {
  if (!Finite(anchor)) throw ArgumentError("anchor", "not finite");
  JointRecord& j = Joint(id);
  j.desc.anchor = anchor;
  if (j.desc.autoConfigureConnectedAnchor) {
    AutoConfigure(j);
  } else {
    ApplyJointFrames(j);
  }
  _bodies[j.desc.body.index].body->activate(true);
}

void PhysicsWorld::Impl::SetJointAxes(JointId id, glm::vec3 axis, glm::vec3 swingAxis) {
  if (!Finite(axis)) throw ArgumentError("axis", "not finite");
  if (!Finite(swingAxis)) throw ArgumentError("swingAxis", "not finite");
  JointRecord& j = Joint(id);
  // restBasisB = rest * basisA, where rest is the body's rest orientation seen from the connected side;
  // the new axes are seen through the same rest orientation, so the rest pose does not move.
  const btMatrix3x3 rest = j.restBasisB * j.basisA.transpose();
  j.desc.axis = axis;
  j.desc.swingAxis = swingAxis;
  // The rest rotation above needs the old basisA, so the basis may only be replaced after it has
  // been computed.
  j.basisA = JointBasis(axis, swingAxis);
  j.restBasisB = rest * j.basisA;
  ApplyJointFrames(j);
  _bodies[j.desc.body.index].body->activate(true);
}

void PhysicsWorld::Impl::SetJointEnableCollision(JointId id, bool on) {
  JointRecord& j = Joint(id);
  if (j.desc.enableCollision == on) return;
  j.desc.enableCollision = on;
  // Bullet reads the flag only when the constraint joins the world.
  if (j.inWorld) {
    // SyncJoint adds only joints that are out of the world, so the removal must come first. A
    // joint that is not in the world picks up the stored flag when it is next added.
    RemoveJointFromWorld(id.index);
    SyncJoint(id.index);
  }
}

}  // namespace skyrend
