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
  btMatrix3x3 basisA;       // the joint's axes in the body's frame: x twist axis, z swing axis
  btMatrix3x3 restBasisB;   // the same axes in the connected body's (or the world's) frame at rest
  std::unique_ptr<btConeTwistConstraint> constraint;
  bool inWorld = false;
};

}  // namespace skyrend::physics
