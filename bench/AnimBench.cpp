/*
 * Times one frame of 200 animator state machines that share a single immutable graph, each posing
 * its own in-memory rig. Small builders make the clips, events and transitions from which the
 * graph is assembled. Each step sets three parameters on every machine and then evaluates it, and
 * the resolver hands out the sinks that take the pose. The setup and 600 warm-up steps come before
 * the allocation count is read, so the figure covers steady playback alone.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "platform/anim/AnimatorStateMachine.h"

namespace {

using namespace skyrend;

// Plain stored values stand in for a scene transform, so pose writes cost almost nothing next to
// the animator's own work.
struct BenchTarget : IPoseSink {
  glm::vec3 position{0.0f};
  glm::quat rotation = glm::identity<glm::quat>();
  glm::vec3 scale{1.0f};
  glm::vec3 GetLocalPosition() const override { return position; }
  glm::quat GetLocalRotation() const override { return rotation; }
  glm::vec3 GetLocalScale() const override { return scale; }
  void SetLocalPosition(const glm::vec3& p) override { position = p; }
  void SetLocalRotation(const glm::quat& r) override { rotation = r; }
  void SetLocalScale(const glm::vec3& s) override { scale = s; }
};

// Map nodes never move, so a sink pointer handed out here stays valid while more paths are added.
// The transparent comparator lets a string_view be looked up without building a std::string, which
// would otherwise add to the allocation count. An unknown path gives null.
struct BenchRig : IAnimationTargetResolver {
  std::map<std::string, BenchTarget, std::less<>> targets;
  IPoseSink* ResolvePath(std::string_view path) override {
    auto it = targets.find(path);
    return it == targets.end() ? nullptr : &it->second;
  }
};

// The order matters, because MakeClip picks bones by index: 0 is the hips, 1 to 3 run from spine
// to neck, and 5 to 10 are the two arms. Inserting a path in the middle changes which bones the
// attack and ability clips move.
const std::vector<std::string>& BonePaths() {
  static const std::vector<std::string> paths = {"Hips",
                                                 "Hips/Spine",
                                                 "Hips/Spine/Chest",
                                                 "Hips/Spine/Chest/Neck",
                                                 "Hips/Spine/Chest/Neck/Head",
                                                 "Arm.L",
                                                 "Arm.L/Fore",
                                                 "Arm.L/Fore/Hand",
                                                 "Arm.R",
                                                 "Arm.R/Fore",
                                                 "Arm.R/Fore/Hand",
                                                 "Leg.L",
                                                 "Leg.L/Shin",
                                                 "Leg.R",
                                                 "Leg.R/Shin"};
  return paths;
}

// A clip that turns the given bones through `keys` keys, with a bob on the hips.
std::shared_ptr<AnimationClip> MakeClip(const std::string& name, float length, bool loop, size_t firstBone,
                                        size_t boneCount, int keys, std::vector<AnimationEvent> events = {}) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = length;
  clip->loop = loop;
  clip->events = std::move(events);
  // firstBone + boneCount must not exceed the number of bone paths, as the index is not checked.
  for (size_t b = firstBone; b < firstBone + boneCount; ++b) {
    TransformCurve curve;
    curve.path = BonePaths()[b];
    for (int k = 0; k < keys; ++k) {
      // Keys are spread evenly with one at each end, so `keys` must be at least 2 or this divides
      // by zero. With length 1.5 and 8 keys they lie 1.5 / 7, about 0.21 s, apart.
      const float t = length * static_cast<float>(k) / static_cast<float>(keys - 1);
      // The bone index shifts the phase, so bones differ from one another; the angle stays within
      // 0.5 radians either way.
      const float angle = std::sin(t * 6.0f + static_cast<float>(b)) * 0.5f;
      curve.rotation.keys.push_back({t, glm::angleAxis(angle, glm::vec3(1, 0, 0))});
      // Just the first bone gets position keys, at heights between 0.95 and 1.05. A clip that
      // starts at a later bone therefore has rotation curves alone.
      if (b == 0) curve.position.keys.push_back({t, glm::vec3(0.0f, 1.0f + angle * 0.1f, 0.0f)});
    }
    clip->curves.push_back(std::move(curve));
  }
  return clip;
}

AnimationEvent Event(float time, const char* name) {
  AnimationEvent e;
  e.time = time;
  e.functionName = name;
  return e;
}

AnimatorTransition When(const char* to, AnimatorConditionMode mode, const char* parameter, float threshold,
                        float duration) {
  AnimatorTransition t;
  t.destinationState = to;
  t.conditions = {{mode, parameter, threshold}};
  t.duration = duration;
  return t;
}

// The shape of a monster's machine: locomotion, an attack layer, an ability layer.
std::shared_ptr<const AnimatorGraph> MonsterGraph() {
  using M = AnimatorConditionMode;
  const size_t bones = BonePaths().size();
  AnimatorController c;
  c.name = "BenchMonster";
  // Alive has to start true: the any-state transition to Die tests for it being false and would
  // otherwise be taken at once.
  c.parameters = {{"Speed", AnimatorParameterType::Float},
                  {"Attack", AnimatorParameterType::Bool},
                  {"AttackSpeedMultiplier", AnimatorParameterType::Float, 1.0f},
                  {"Ability", AnimatorParameterType::Bool},
                  {"Alive", AnimatorParameterType::Bool, 0.0f, 0, true}};

  AnimatorLayer base;
  base.name = "Base";
  base.states = {
      {"Idle",
       MakeClip("Idle", 2.0f, true, 0, bones, 12),
       1.0f,
       "",
       "",
       {When("Walk", M::Greater, "Speed", 0.1f, 0.2f)}},
      {"Walk",
       MakeClip("Walk", 1.0f, true, 0, bones, 12, {Event(0.25f, "Step"), Event(0.75f, "Step")}),
       1.0f,
       "",
       "",
       {When("Idle", M::Less, "Speed", 0.1f, 0.2f)}},
      {"Die", MakeClip("Die", 1.5f, false, 0, bones, 8, {Event(1.2f, "HideBody")}), 1.0f, "", "", {}}};
  base.anyStateTransitions = {When("Die", M::IfNot, "Alive", 0.0f, 0.1f)};
  // Without this, Die could be entered again from itself for as long as Alive stays false.
  base.anyStateTransitions[0].canTransitionToSelf = false;

  AnimatorLayer attack;
  attack.name = "AttackLayer";
  AnimatorTransition back;
  back.destinationState = "Empty";
  // Attack is left by exit time with no condition, so it plays on after the Attack parameter has
  // gone false again.
  back.hasExitTime = true;
  back.exitTime = 0.95f;
  back.duration = 0.1f;
  // Empty has no clip, so this layer has nothing to play until Attack is set. The attack clip
  // takes six bones from index 5, which are both arms and nothing else.
  attack.states = {{"Empty", nullptr, 1.0f, "", "", {When("Attack", M::If, "Attack", 0.0f, 0.1f)}},
                   {"Attack",
                    MakeClip("Attack", 1.2f, false, 5, 6, 10, {Event(0.6f, "Attack")}),
                    1.0f,
                    "AttackSpeedMultiplier",
                    "",
                    {back}}};

  AnimatorLayer ability;
  ability.name = "AbilityLayer";
  // Spin loops, so it needs a condition to end it, unlike Attack. Its clip covers bones 1 to 3,
  // leaving the hips and limbs to the base layer.
  ability.states = {{"Empty", nullptr, 1.0f, "", "", {When("Spin", M::If, "Ability", 0.0f, 0.2f)}},
                    {"Spin",
                     MakeClip("Spin", 0.8f, true, 1, 3, 6),
                     1.0f,
                     "",
                     "",
                     {When("Empty", M::IfNot, "Ability", 0.0f, 0.2f)}}};
  c.layers = {base, attack, ability};
  return std::make_shared<const AnimatorGraph>(c);
}

void BM_Animators200ThreeLayers(benchmark::State& state) {
  constexpr int kAnimators = 200;
  const auto graph = MonsterGraph();
  // Each machine holds a raw pointer to its rig. The rigs are allocated one by one so their
  // addresses survive the vector growing, and they are declared first so that they outlive the
  // machines.
  std::vector<std::unique_ptr<BenchRig>> rigs;
  std::vector<std::unique_ptr<AnimatorStateMachine>> machines;
  long events = 0;
  for (int i = 0; i < kAnimators; ++i) {
    rigs.push_back(std::make_unique<BenchRig>());
    // Indexing creates a default target for each path, so every curve in the clips finds a sink.
    for (const auto& path : BonePaths()) rigs.back()->targets[path];
    machines.push_back(std::make_unique<AnimatorStateMachine>(graph, rigs.back().get()));
    machines.back()->SetEventSink([&events](const AnimationEvent&) { ++events; });
  }
  // The names are hashed at compile time, which keeps string work out of the measured loop.
  constexpr int speedId = AnimatorStateMachine::StringToHash("Speed");
  constexpr int attackId = AnimatorStateMachine::StringToHash("Attack");
  constexpr int abilityId = AnimatorStateMachine::StringToHash("Ability");
  const float dt = 1.0f / 60.0f;
  int frame = 0;
  // Warm up so every state, transition and event path has been taken once before counting.
  const auto step = [&] {
    for (int i = 0; i < kAnimators; ++i) {
      auto& m = *machines[i];
      // Each animator runs 7 frames ahead of the one before, so their transitions and events are
      // spread over many frames instead of falling together.
      const int f = frame + i * 7;
      // The periods are 180 frames for Speed, 150 for Attack and 400 for Ability, so the layers
      // meet in changing combinations. At f = 180, 180 / 90 is 2 and Speed is 1; 180 % 150 is 30
      // and Attack is true; 180 % 400 is 180 and Ability is false.
      m.SetFloat(speedId, (f / 90) % 2 == 0 ? 1.0f : 0.0f);
      m.SetBool(attackId, f % 150 < 40);
      m.SetBool(abilityId, f % 400 < 100);
      m.Evaluate(dt);
    }
    ++frame;
  };
  for (int i = 0; i < 600; ++i) step();
  const auto before = skyrend::bench::AllocationCount();
  for (auto _ : state) step();
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(skyrend::bench::AllocationCount() - before) /
                         static_cast<double>(state.iterations()));
  // The sink has been counting since the first warm-up step, so those 600 steps belong in the
  // divisor; change both numbers together.
  state.counters["events/iter"] =
      benchmark::Counter(static_cast<double>(events) / static_cast<double>(state.iterations() + 600));
  benchmark::DoNotOptimize(events);
}
BENCHMARK(BM_Animators200ThreeLayers)->Unit(benchmark::kMicrosecond);

}  // namespace
