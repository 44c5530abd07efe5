#pragma once
// How a character joint's limits become the settings of Bullet's cone-twist constraint: the table is in
// CharacterJointDesc.h.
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
