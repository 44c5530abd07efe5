/*
 * Checks an animation clip and describes the first problem found, or returns an empty string.
 * FindProblem looks at the length, then each curve's path and its three tracks, then the events,
 * so the length is known to be finite when event times are compared with it. Validate turns the
 * same text into an exception.
 */
#include "platform/anim/AnimationClip.h"

#include <fmt/format.h>

#include <cmath>
#include <set>

#include "platform/Errors.h"

namespace skyrend {
namespace {

bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// Tests only for NaN and infinity; a quaternion that isn't of unit length passes.
bool Finite(const glm::quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

template <class T>
std::string TrackProblem(const AnimationClip& clip, const TransformCurve& curve, const char* channel,
                         const KeyframeTrack<T>& track) {
  // Minus infinity lets the first key have any finite time, negative ones included.
  float previous = -INFINITY;
  for (size_t i = 0; i < track.keys.size(); ++i) {
    const auto& key = track.keys[i];
    // The finite test comes first because a NaN time compares false and would pass the order test.
    // Equal times are allowed: 0, 0.5, 0.5 passes, while 0, 0.5, 0.4 is reported at key 2.
    const char* what = !std::isfinite(key.time) ? "time is not a finite number"
                       : key.time < previous    ? "keys are not in time order"
                       : !Finite(key.value)     ? "value is not finite"
                                                : nullptr;
    if (what)
      return fmt::format("clip '{}': curve '{}': {} key {}: {}", clip.name, curve.path, channel, i, what);
    previous = key.time;
  }
  return {};
}

}  // namespace

std::string AnimationClip::FindProblem() const {
  if (!std::isfinite(length) || length < 0.0f) {
    return fmt::format("clip '{}': length {} is not a finite number of seconds >= 0", name, length);
  }
  std::set<std::string> paths;
  for (const auto& curve : curves) {
    if (!paths.insert(curve.path).second)
      return fmt::format("clip '{}': two curves animate path '{}'", name, curve.path);
    for (auto problem : {TrackProblem(*this, curve, "position", curve.position),
                         TrackProblem(*this, curve, "rotation", curve.rotation),
                         TrackProblem(*this, curve, "scale", curve.scale)}) {
      if (!problem.empty()) return problem;
    }
  }
  for (size_t i = 0; i < events.size(); ++i) {
    const auto& e = events[i];
    // Both ends count as inside: in a clip of 1 s, events at 0 and 1 pass and one at 1.01 is
    // reported.
    if (!std::isfinite(e.time) || e.time < 0.0f || e.time > length) {
      return fmt::format("clip '{}': event {} '{}' at {} s lies outside the clip's {} s", name, i,
                         e.functionName, e.time, length);
    }
    if (e.functionName.empty()) return fmt::format("clip '{}': event {} has no function name", name, i);
  }
  return {};
}

void AnimationClip::Validate() const {
  auto problem = FindProblem();
  if (!problem.empty()) throw ArgumentError("clip", problem);
}

}  // namespace skyrend
