#pragma once
// A ball-and-socket joint with a twist range about its axis and an elliptic swing cone, as used between the
// parts of a ragdoll. Angles are in degrees.
//
// Bullet's cone-twist constraint carries the joint; its limits are mapped like this:
//
//   joint                                    cone-twist constraint
//   ---------------------------------------  ----------------------------------------------------------------
//   twist axis, swing axis                   constraint frame: x = twist axis, z = swing axis, y = z cross x
//   twist range [low, high]                  Bullet has one symmetric twist span: span = (high - low) / 2,
//                                            and the body's frame is turned about the twist axis by -mid,
//                                            mid = (low + high) / 2, so that |twist - mid| <= span is exactly
//                                            low <= twist <= high. Twist is the rotation of the body relative
//                                            to the connected body about the axis (right-handed, as
//                                            glm::angleAxis). Turning the body's frame about its own x axis
//                                            leaves the swing cone where it is.
//   swing 1 (about the swing axis)           swing span 1 (Bullet's span about the frame's z)
//   swing 2 (about the third axis)           swing span 2 (about the frame's y)
//   bounciness (largest of the four)         Bullet's limits carry no restitution; the nearest setting is
//                                            the bias factor, how hard a violated limit is pushed back:
//                                            0.3 (Bullet's default, no rebound) + 0.7 * bounciness.
//   contact distance                         limit softness, the fraction of a span that moves freely:
//                                            1 - contactDistance / span, the smallest over the four limits,
//                                            kept in [0.5, 1]; a contact distance of 0 gives a hard limit.
//   angles                                   degrees, twist clamped to [-177, 177] (a high below the low is
//                                            taken as the low: a locked twist), swings to [0, 177]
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
  JointLimit swing2{40.0f};     // 0..177, about the axis perpendicular to both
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
