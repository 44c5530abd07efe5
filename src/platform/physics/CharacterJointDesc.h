#pragma once
// A ball-and-socket joint with a twist range about its axis and an elliptic swing cone, as used between the
// parts of a ragdoll. Angles are in degrees.
#include <glm/vec3.hpp>

#include "platform/physics/PhysicsIds.h"

namespace skyrend {

struct JointLimit {
  float angle = 0.0f;
  float bounciness = 0.0f;       // 0..1
  float contactDistance = 0.0f;  // degrees before the limit at which it starts to act; 0 = only at the limit
};

struct CharacterJointLimits {
  JointLimit lowTwist{-20.0f};  // -177..177
  JointLimit highTwist{70.0f};  // -177..177, not below lowTwist
  JointLimit swing1{40.0f};     // 0..177, about the swing axis
  JointLimit swing2{40.0f};     // 0..177, about axis x swing axis
};

struct CharacterJointDesc {
  BodyId body;
  BodyId connectedBody;             // none: the joint holds the body to a fixed point in the world
  glm::vec3 anchor{0.0f};           // in the body's local space
  glm::vec3 connectedAnchor{0.0f};  // in the connected body's local space (world space without one)
  bool autoConfigureConnectedAnchor = true;
  glm::vec3 axis{1.0f, 0.0f, 0.0f};       // twist axis, body local
  glm::vec3 swingAxis{0.0f, 1.0f, 0.0f};  // body local; made perpendicular to axis
  CharacterJointLimits limits;
  bool enableCollision = false;  // whether the two joined bodies collide with each other
};

}  // namespace skyrend
