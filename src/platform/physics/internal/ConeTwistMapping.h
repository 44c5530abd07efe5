#pragma once
// How a character joint's limits become the settings of Bullet's cone-twist constraint.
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
//   swing 2 (about axis x swing axis)        swing span 2 (about the frame's y)
//   bounciness (largest of the four)         Bullet's limits carry no restitution; the nearest setting is
//                                            the bias factor, how hard a violated limit is pushed back:
//                                            0.3 (Bullet's default, no rebound) + 0.7 * bounciness.
//   contact distance                         limit softness, the fraction of a span that moves freely:
//                                            1 - contactDistance / span, the smallest over the four limits,
//                                            kept in [0.5, 1]; a contact distance of 0 gives a hard limit.
//   angles                                   degrees, twist clamped to [-177, 177], swings to [0, 177]
#include "platform/physics/CharacterJointDesc.h"

namespace skyrend::physics {

struct ConeTwistSettings {
  double twistSpan = 0.0;  // radians, as all angles here
  double twistMid = 0.0;
  double swingSpan1 = 0.0;
  double swingSpan2 = 0.0;
  double softness = 1.0;
  double biasFactor = 0.3;
  double relaxationFactor = 1.0;
};

ConeTwistSettings MapCharacterJointLimits(const CharacterJointLimits& limits);

}  // namespace skyrend::physics
