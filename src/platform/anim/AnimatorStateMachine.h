#pragma once
// The run-time side of an animation state machine: parameters, per-layer states and transitions, pose
// blending onto abstract transform targets, and clip events. It knows no scene objects; the animator
// component feeds it the frame time and routes its events.
//
// One Evaluate(dt), per layer in order: transitions whose conditions hold are taken at the start of the step
// (Any State first, then the current state's, in list order); the current state advances, and an exit-time
// transition is taken at the exact moment its exit time is reached, the rest of the step going to the
// transition. A running transition is not interrupted; when it completes within the step the destination
// becomes current and may take a transition of its own (at most MaxTransitionsPerStep per layer and step).
// Taking a transition resets the triggers it tests, so of two layers waiting on one trigger the first wins.
//
// Then the layers' poses are blended onto the targets: every channel that any clip of the controller
// animates is written on every step, channels that no playing clip animates get the pose read at bind time,
// and a layer changes only the channels its playing clips animate.
//
// Last, the clip events crossed in the step are delivered in time order: those of both sides of a
// transition and of every layer whatever its weight (events are gameplay, not looks), each once, also
// across loop wraps. Delivery happens after the machine's state is final, so handlers may set parameters,
// Play or Rebind; they must not destroy the machine.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/anim/AnimationAvatar.h"
#include "platform/anim/AnimatorGraph.h"
#include "platform/anim/AnimatorHash.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/anim/IAnimationTargetResolver.h"

namespace skyrend {

class AnimatorStateMachine {
 public:
  using EventSink = std::function<void(const AnimationEvent&)>;

  // Guards against zero-duration transitions that would bounce between states for ever within one step.
  static constexpr int MaxTransitionsPerStep = 4;
  // A step that spans more loops of a clip than this delivers the events of the last loops only.
  static constexpr int MaxEventLoopsPerStep = 64;

  static constexpr int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

  // `resolver` may be null (a machine that only keeps state, poses nothing); it must outlive the machine.
  // Binds the targets at once (see Rebind). The controller overload throws what AnimatorGraph throws.
  AnimatorStateMachine(std::shared_ptr<const AnimatorGraph> graph, IAnimationTargetResolver* resolver,
                       std::shared_ptr<const AnimationAvatar> avatar = nullptr);
  AnimatorStateMachine(const AnimatorController& controller, IAnimationTargetResolver* resolver,
                       std::shared_ptr<const AnimationAvatar> avatar = nullptr);
  AnimatorStateMachine(const AnimatorStateMachine&) = delete;
  AnimatorStateMachine& operator=(const AnimatorStateMachine&) = delete;

  const AnimatorGraph& Graph() const { return *_graph; }

  // Receives every clip event crossed by Evaluate. An exception from the sink leaves Evaluate and drops the
  // step's remaining events; the machine itself stays consistent.
  // A sink set from within a delivery takes over after the current Evaluate.
  void SetEventSink(EventSink sink);
  // Advances by dt seconds (scaled by GetSpeed()), poses the targets and delivers the events; returns how
  // many events were delivered. A disabled machine does nothing. Calling it from its own event sink throws
  // InvalidOperationError.
  int Evaluate(float dt);

  // Parameters by name or by id (StringToHash of the name). An unknown name, or one of another type, is
  // reported once per name as a warning and otherwise ignored (getters return 0 / false).
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const;
  float GetFloat(int id) const;
  void SetInteger(std::string_view name, int value);
  void SetInteger(int id, int value);
  int GetInteger(std::string_view name) const;
  int GetInteger(int id) const;
  void SetBool(std::string_view name, bool value);
  void SetBool(int id, bool value);
  bool GetBool(std::string_view name) const;
  bool GetBool(int id) const;
  // A set trigger stays set until a transition that tests it is taken.
  void SetTrigger(std::string_view name);
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int id);
  bool IsTriggerSet(std::string_view name) const;

  // Layers. A bad layer index is reported once per index and answered with an empty result.
  int LayerCount() const { return static_cast<int>(_layers.size()); }
  int GetLayerIndex(std::string_view name) const { return _graph->FindLayer(name); }
  std::string_view GetLayerName(int layer) const;
  // The base layer (0) always weighs 1; setting it does nothing. Others clamp to [0, 1].
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  // During a transition the current state is its source and the next state its destination; otherwise the
  // next state is invalid (`valid` false, every field empty).
  AnimatorStateInfo GetCurrentStateInfo(int layer) const;
  AnimatorStateInfo GetNextStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  // The clip of the layer's current state, or null for a state without one.
  const AnimationClip* GetCurrentClip(int layer) const;
  bool HasState(int layer, std::string_view stateName) const {
    return _graph->FindState(layer, stateName) >= 0;
  }

  // Jumps straight to a state, abandoning any transition of that layer; layer -1 = the first layer that has
  // a state of that name. Takes effect for the state queries at once and for poses and events at the next
  // Evaluate (events at the start time fire then). An unknown state is reported once and ignored.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
  void Play(int stateHash, int layer = -1, float normalizedTime = 0.0f);

  // Resolves the targets again (reading their current pose as the rest pose of every animated channel) and
  // returns parameters, layer weights and states to the controller's defaults. Speed and enabled stay.
  void Rebind();

  // Multiplies the time of every state and transition; 0 freezes, negative plays backwards.
  float GetSpeed() const { return _speed; }
  void SetSpeed(float speed) { _speed = std::isfinite(speed) ? speed : 0.0f; }
  bool IsEnabled() const { return _enabled; }
  void SetEnabled(bool enabled) { _enabled = enabled; }

  // Humanoid skeleton lookup through the avatar given at construction.
  bool IsHuman() const { return _avatar && _avatar->IsHuman(); }
  std::optional<std::string_view> GetBoneTransformPath(HumanBone bone) const;

 private:
  struct Slot {
    int state = -1;
    double time = 0.0;  // normalised
    bool fresh = true;  // not advanced since entered: events at `time` itself still count
    // Exit times are looked for from here on (inclusive while exitInclusive). It trails `time` while the
    // state is the destination of a transition, so an exit point passed during the blend is not lost.
    double exitFrom = 0.0;
    bool exitInclusive = true;

    static Slot Enter(int state, double time) { return Slot{state, time, true, time, true}; }
  };
  struct LayerRun {
    Slot current;
    Slot next;
    int transition = -1;  // running transition, -1 = none
    double elapsed = 0.0;
    double duration = 0.0;
    float weight = 1.0f;
  };
  struct ParameterValue {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  struct PendingEvent {
    double offset;  // seconds into the step at which it was crossed
    int order;      // tie-break: collection order
    const AnimationEvent* event;
  };
  struct Pose {
    std::vector<glm::vec3> position;
    std::vector<glm::quat> rotation;
    std::vector<glm::vec3> scale;
    std::vector<std::uint8_t> mask;
    void Resize(size_t n);
  };
  enum class WarningKind : std::uint64_t {
    Parameter,
    ParameterId,
    ParameterType,
    Layer,
    State,
    StateId,
    Path
  };

  void ResetState();
  void EndEvaluation();
  void StepLayer(int layer, double seconds);
  int FindConditionTransition(int layer, bool allowAnyState, bool& fromAnyState) const;
  bool FindExitTransition(const Slot& slot, double to, int& transition, double& point) const;
  bool ConditionsHold(const AnimatorGraph::Transition& transition) const;
  void StartTransition(LayerRun& run, int transition);
  void AdvanceSlotTo(Slot& slot, double time, double offset, double seconds);
  void CollectEvents(const Slot& slot, double from, double to, double offset, double seconds);
  float SpeedMultiplier(int state) const;
  double NormalizedRate(int state) const;
  double StateLength(int state) const;
  AnimatorStateInfo MakeInfo(const Slot& slot) const;

  void ComposePose();
  void SampleSlot(const Slot& slot, Pose& pose) const;
  void WritePose();

  int ParameterFor(std::string_view name, AnimatorParameterType type) const;
  int ParameterFor(int id, AnimatorParameterType type) const;
  bool CheckLayer(int layer) const;
  // True the first time a (kind, key) pair is seen.
  bool FirstWarning(WarningKind kind, int key) const;

  std::shared_ptr<const AnimatorGraph> _graph;
  IAnimationTargetResolver* _resolver;
  std::shared_ptr<const AnimationAvatar> _avatar;
  EventSink _sink;
  EventSink _deferredSink;
  bool _hasDeferredSink = false;
  float _speed = 1.0f;
  bool _enabled = true;
  bool _evaluating = false;

  std::vector<ParameterValue> _parameters;
  std::vector<LayerRun> _layers;
  std::vector<IPoseSink*> _targets;  // per binding; null when nothing is at the path
  bool _hasTargets = false;
  Pose _rest;
  Pose _final;
  Pose _source;
  Pose _destination;
  std::vector<PendingEvent> _pending;
  mutable std::vector<std::uint64_t> _warned;  // sorted (kind, key)
};

}  // namespace skyrend
