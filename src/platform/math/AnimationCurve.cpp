/*
 * Evaluates keyframed curves by finding the segment around a time and blending its two keys with
 * cubic Hermite weights. The constructor checks and sorts the keys, and both factories go through
 * it, so evaluation can rely on finite, ordered times. EvaluateNormalized maps its fraction onto
 * the key span and hands over to Evaluate.
 */
#include "platform/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "platform/Errors.h"

namespace skyrend {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
  // Tangents are not checked, since Evaluate gives non-finite ones a meaning; a NaN time would
  // break the sort's ordering.
  for (const Keyframe& k : _keys) {
    if (!std::isfinite(k.time) || !std::isfinite(k.value)) {
      throw ArgumentError("keys", "a curve key needs a finite time and value");
    }
  }
  std::stable_sort(_keys.begin(), _keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  const float span = timeEnd - timeStart;
  const float slope = span != 0.0f ? (valueEnd - valueStart) / span : 0.0f;
  return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return 0.0f;
  // NaN fails both range checks below and would make the search return end().
  if (std::isnan(time)) return _keys.front().value;
  if (time <= _keys.front().time) return _keys.front().value;
  if (time >= _keys.back().time) return _keys.back().value;

  // Time now lies strictly between the first and last keys, so both right and right - 1 are valid.
  const auto right = std::upper_bound(_keys.begin(), _keys.end(), time,
                                      [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *right;
  const Keyframe& a = *(right - 1);
  const float dt = b.time - a.time;
  if (dt <= 0.0f) return b.value;
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;

  const float s = (time - a.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time, so dt scales them to s. Linear(0, 0, 2, 4) at time 1
  // gives 0 + 0.5 + 2 - 0.5 = 2.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

float AnimationCurve::EvaluateNormalized(float t) const {
  if (_keys.empty()) return 0.0f;
  // Negated so that NaN also takes the first value.
  if (!(t > 0.0f)) return _keys.front().value;
  if (t >= 1.0f) return _keys.back().value;
  const float start = _keys.front().time;
  const float end = _keys.back().time;
  return Evaluate(start + (end - start) * t);
}

}  // namespace skyrend
