#pragma once
// A snapshot of one layer's playing state. The names view the machine's graph: keep the machine alive while
// holding one.
#include <string_view>

namespace skyrend {

struct AnimatorStateInfo {
  bool valid = false;  // false for the next state of a layer that is not in a transition
  std::string_view layerName;
  std::string_view name;
  std::string_view tag;
  int nameHash = 0;
  int fullPathHash = 0;
  int tagHash = 0;
  // Keeps counting past 1: 2.5 is halfway through the third loop (or, not looping, well past the end).
  float normalizedTime = 0.0f;
  // Seconds one pass of the state lasts: clip length / |speed * speedMultiplier|.
  float length = 0.0f;
  float speed = 0.0f;
  float speedMultiplier = 0.0f;
  bool loop = false;

  // The short name ("Attack") or the full path ("Base Layer.Attack"), or the hash of either.
  bool IsName(std::string_view stateName) const;
  bool IsName(int hash) const { return valid && (hash == nameHash || hash == fullPathHash); }
  bool IsTag(std::string_view stateTag) const { return valid && stateTag == tag; }
};

}  // namespace skyrend
