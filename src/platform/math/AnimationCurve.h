#pragma once
// An authored curve: keyframes joined by cubic Hermite segments, as curve editors draw them. Used as a custom
// ease by tweens (time normalised onto the span of the keys) and wherever content wants a shaped response.
//
// In content a curve is its list of keys in time order, each [time, value] (flat tangents), [time, value,
// inTangent, outTangent] or {"time": t, "value": v, "inTangent": a, "outTangent": b}:
//   "curve": [[0, 0, 0, 2], [0.5, 1], [1, 0.8]]
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/math/Keyframe.h"

namespace skyrend {

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time (keys with equal times keep their order). Throws ArgumentError for a key whose
  // time or value is not finite.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat tangents at both ends: a smooth start and stop.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  // The curve's value at a time. Before the first key it holds the first value, after the last key the last
  // value; an empty curve reads 0. An infinite tangent makes its segment a step (the left key's value).
  float Evaluate(float time) const;
  // Evaluate with t in [0, 1] spread over the keys' time span.
  float EvaluateNormalized(float t) const;

  const std::vector<Keyframe>& Keys() const { return _keys; }
  bool Empty() const { return _keys.empty(); }

 private:
  std::vector<Keyframe> _keys;
};

class ReadContext;
class TypeRegistry;
template <class V, class Enable>
struct FieldCodec;

template <>
struct FieldCodec<AnimationCurve, void> {
  static std::string Label(const TypeRegistry&);
  static bool HasLocalRefs(const TypeRegistry&) { return false; }
  static void Read(AnimationCurve& out, const nlohmann::json& j, ReadContext& ctx);
  static nlohmann::json Write(const AnimationCurve& v, const TypeRegistry&);
};

}  // namespace skyrend
