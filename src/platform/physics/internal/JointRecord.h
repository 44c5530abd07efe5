#pragma once
// A character-joint slot of the physics world.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>

#include "platform/physics/CharacterJointDesc.h"

namespace skyrend::physics {

struct JointRecord {
  std::uint32_t generation = 0;
  bool alive = false;

  CharacterJointDesc desc;  // connectedAnchor is kept current (also while it is computed automatically)
  // The joint's axes in the body's frame (x the twist axis, z the swing axis), and the same axes seen from
  // the connected body (or the world) in the rest pose.
  btMatrix3x3 basisA = btMatrix3x3::getIdentity();
  btMatrix3x3 restBasisB = btMatrix3x3::getIdentity();
  std::unique_ptr<btConeTwistConstraint> constraint;
  bool inWorld = false;
};

}  // namespace skyrend::physics
