/*
 * Builds animation content in a few words and records the poses that are written to it. The
 * builders nest from the inside out: events go into a clip, clips and transitions into states, and
 * states into a layer of a controller. A resolver maps curve paths to recording targets, through
 * which a test reads the resulting pose. The builders check nothing, so invalid content can be
 * made on purpose.
 */
#pragma once
// Recording pose targets and small builders shared by the animation tests.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/IAnimationTargetResolver.h"

namespace skyrend::animtest {

struct RecordingTarget : IPoseSink {
  glm::vec3 position{0.0f};
  glm::quat rotation = glm::identity<glm::quat>();
  glm::vec3 scale{1.0f};
  // Counts setter calls of all three kinds together, including those that store the value already
  // held, so a test can tell a redundant write from none.
  int writes = 0;

  glm::vec3 GetLocalPosition() const override { return position; }
  glm::quat GetLocalRotation() const override { return rotation; }
  glm::vec3 GetLocalScale() const override { return scale; }
  void SetLocalPosition(const glm::vec3& p) override {
    position = p;
    ++writes;
  }
  void SetLocalRotation(const glm::quat& r) override {
    rotation = r;
    ++writes;
  }
  void SetLocalScale(const glm::vec3& s) override {
    scale = s;
    ++writes;
  }
};

// Every path that has been added resolves; others do not.
struct MapResolver : IAnimationTargetResolver {
  // std::less<> lets find take a string_view without building a string. Map nodes do not move when
  // others are added, so references from Add and pointers from ResolvePath stay valid.
  std::map<std::string, RecordingTarget, std::less<>> targets;
  // Adding a path twice returns the existing target with its pose and write count, not a fresh
  // one.
  RecordingTarget& Add(const std::string& path) { return targets[path]; }
  IPoseSink* ResolvePath(std::string_view path) override {
    auto it = targets.find(path);
    return it == targets.end() ? nullptr : &it->second;
  }
};

// The clip is returned as non-const so that a test can add curves before it hands the clip to a
// state.
inline std::shared_ptr<AnimationClip> MakeClip(std::string name, float length, bool loop,
                                               std::vector<AnimationEvent> events = {}) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  clip->length = length;
  clip->loop = loop;
  clip->events = std::move(events);
  return clip;
}

// A position track on `path` from `from` at 0 to `to` at the clip's end.
inline void AddMove(AnimationClip& clip, std::string path, glm::vec3 from, glm::vec3 to) {
  // The end key takes the clip's length at this moment; changing the length afterwards leaves the
  // key where it was.
  TransformCurve curve;
  curve.path = std::move(path);
  curve.position.keys = {{0.0f, from}, {clip.length, to}};
  clip.curves.push_back(std::move(curve));
}

// The string, float and int parameters keep their defaults; a test that needs them sets them on
// the result.
inline AnimationEvent Ev(float time, std::string name) {
  AnimationEvent e;
  e.time = time;
  e.functionName = std::move(name);
  return e;
}

// A null clip is allowed and makes a state that plays nothing.
inline AnimatorState State(std::string name, std::shared_ptr<const AnimationClip> clip,
                           std::vector<AnimatorTransition> transitions = {}) {
  AnimatorState s;
  s.name = std::move(name);
  s.clip = std::move(clip);
  s.transitions = std::move(transitions);
  return s;
}

// Sets no exit time, so the transition depends on its conditions alone. The default duration of 0
// makes it an immediate switch.
inline AnimatorTransition To(std::string destination, std::vector<AnimatorCondition> conditions,
                             float duration = 0.0f) {
  AnimatorTransition t;
  t.destinationState = std::move(destination);
  t.conditions = std::move(conditions);
  t.duration = duration;
  return t;
}

// Conditions come last here, unlike in To, because an exit time is enough to make a transition
// valid without them.
inline AnimatorTransition ExitTo(std::string destination, float exitTime, float duration = 0.0f,
                                 std::vector<AnimatorCondition> conditions = {}) {
  AnimatorTransition t = To(std::move(destination), std::move(conditions), duration);
  t.hasExitTime = true;
  t.exitTime = exitTime;
  return t;
}

inline AnimatorParameter Param(std::string name, AnimatorParameterType type) {
  AnimatorParameter p;
  p.name = std::move(name);
  p.type = type;
  return p;
}

inline AnimatorLayer Layer(std::string name, std::vector<AnimatorState> states, float weight = 1.0f) {
  AnimatorLayer l;
  l.name = std::move(name);
  l.states = std::move(states);
  l.defaultWeight = weight;
  return l;
}

}  // namespace skyrend::animtest
