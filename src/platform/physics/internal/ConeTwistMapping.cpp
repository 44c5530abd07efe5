/*
 * Turns joint limits in degrees into the angles and factors of Bullet's cone-twist constraint,
 * first forcing each input into range so that NaN, infinity or reversed twist limits still give
 * finite settings.
 */
#include "platform/physics/internal/ConeTwistMapping.h"

#include <algorithm>
#include <cmath>

namespace skyrend::physics {
namespace {

constexpr double MaxAngle = 177.0;
constexpr double Radians = 3.14159265358979323846 / 180.0;

double Finite(float v) {
  return std::isfinite(v) ? double(v) : 0.0;
}

}  // namespace

ConeTwistSettings MapCharacterJointLimits(const CharacterJointLimits& limits) {
  ConeTwistSettings s;
  const double low = std::clamp(Finite(limits.lowTwist.angle), -MaxAngle, MaxAngle);
  // A high limit below the low one is raised to it, so the span is never negative. Limits of -20
  // and 70 give a span of 45 and a middle of 25 degrees.
  const double high = std::max(low, std::clamp(Finite(limits.highTwist.angle), -MaxAngle, MaxAngle));
  const double twistSpan = (high - low) * 0.5;
  const double swing1 = std::clamp(Finite(limits.swing1.angle), 0.0, MaxAngle);
  const double swing2 = std::clamp(Finite(limits.swing2.angle), 0.0, MaxAngle);
  s.twistSpan = twistSpan * Radians;
  s.twistMid = (high + low) * 0.5 * Radians;
  s.swingSpan1 = swing1 * Radians;
  s.swingSpan2 = swing2 * Radians;

  double softness = 1.0;
  auto soften = [&](const JointLimit& limit, double span) {
    const double distance = std::max(0.0, Finite(limit.contactDistance));
    // The strictest limit wins: a distance of 9 on a span of 45 gives 0.8. A zero span is skipped,
    // as it would divide by zero.
    if (span > 0.0 && distance > 0.0) softness = std::min(softness, 1.0 - distance / span);
  };
  soften(limits.lowTwist, twistSpan);
  soften(limits.highTwist, twistSpan);
  soften(limits.swing1, swing1);
  soften(limits.swing2, swing2);
  s.softness = std::clamp(softness, 0.5, 1.0);

  const double bounce =
      std::clamp(std::max({Finite(limits.lowTwist.bounciness), Finite(limits.highTwist.bounciness),
                           Finite(limits.swing1.bounciness), Finite(limits.swing2.bounciness)}),
                 0.0, 1.0);
  s.biasFactor = 0.3 + 0.7 * bounce;
  return s;
}

}  // namespace skyrend::physics
