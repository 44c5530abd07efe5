#pragma once
// One animated value over a clip's time: keys sorted by time, sampled with linear (rotations: spherical)
// interpolation or held as steps. Before the first key and after the last the end values hold.
#include <algorithm>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/anim/QuaternionBlend.h"

namespace skyrend {

enum class KeyInterpolation { Linear, Constant };

template <class T>
class KeyframeTrack {
 public:
  struct Key {
    float time = 0.0f;
    T value{};
  };

  KeyframeTrack() = default;
  KeyframeTrack(std::vector<Key> keys, KeyInterpolation interpolation = KeyInterpolation::Linear)
      : keys(std::move(keys)), interpolation(interpolation) {}

  bool Empty() const { return keys.empty(); }

  // Requires a non-empty track.
  T Sample(float t) const {
    if (keys.size() == 1 || t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto next =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    if (interpolation == KeyInterpolation::Constant) return a.value;
    const float span = b.time - a.time;
    const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
    return Interpolate(a.value, b.value, f);
  }

  std::vector<Key> keys;
  KeyInterpolation interpolation = KeyInterpolation::Linear;

 private:
  static glm::vec3 Interpolate(const glm::vec3& a, const glm::vec3& b, float f) { return a + (b - a) * f; }
  static glm::quat Interpolate(const glm::quat& a, const glm::quat& b, float f) {
    return QuaternionBlend::Interpolate(a, b, f);
  }
};

}  // namespace skyrend
