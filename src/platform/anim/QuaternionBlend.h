#pragma once
// Rotation interpolation for sampling and blending poses: spherical where the two rotations are far apart,
// normalised-linear where they are close. Under 30 degrees apart the two differ by less than 0.05 degree,
// and skipping the trigonometry there is most of the cost of posing a skeleton.
#include <glm/gtc/quaternion.hpp>

namespace skyrend {

class QuaternionBlend {
 public:
  static glm::quat Interpolate(const glm::quat& a, glm::quat b, float t) {
    float cosine = glm::dot(a, b);
    if (cosine < 0.0f) {  // the short way round
      b = -b;
      cosine = -cosine;
    }
    if (cosine > NearCosine) return glm::normalize(a * (1.0f - t) + b * t);
    return glm::normalize(glm::slerp(a, b, t));
  }

 private:
  static constexpr float NearCosine = 0.966f;  // cosine of half the angle between them: 15 degrees
};

}  // namespace skyrend
