/*
 * Plays an AnimatorGraph: Evaluate steps each layer through its states and transitions, blends the
 * sampled clips into one pose, writes that to the bound targets and then delivers the clip events
 * that were passed. The graph is only read; what changes lives in the layer runs, the parameter
 * values and the pose buffers, all indexed like the graph's tables. Binding has to come first,
 * since it finds the targets and records the rest pose that blending starts from, so the
 * constructor ends with it. Parameter, weight and Play calls only change this stored state, and
 * the targets see the effect at the next Evaluate. Lookups that fail warn once per cause and then
 * do nothing or return a neutral value.
 */
#include "platform/anim/AnimatorStateMachine.h"

#include <algorithm>

#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/anim/QuaternionBlend.h"

namespace skyrend {
namespace {

using Graph = AnimatorGraph;

// Rates below this count as stopped when turning a normalised duration into seconds.
constexpr double StoppedRate = 1e-6;

glm::vec3 Mix(const glm::vec3& a, const glm::vec3& b, float t) {
  return a + (b - a) * t;
}
// The result is normalised because it may be blended again by the next layer, and rounding errors
// would otherwise add up.
glm::quat Mix(const glm::quat& a, const glm::quat& b, float t) {
  return glm::normalize(glm::slerp(a, b, t));
}

}  // namespace

// A mask of 0 marks every channel as not sampled; the neutral values only matter where nothing is
// written over them.
void AnimatorStateMachine::Pose::Resize(size_t n) {
  position.assign(n, glm::vec3(0.0f));
  rotation.assign(n, glm::identity<glm::quat>());
  scale.assign(n, glm::vec3(1.0f));
  mask.assign(n, 0);
}

AnimatorStateMachine::AnimatorStateMachine(std::shared_ptr<const AnimatorGraph> graph,
                                           IAnimationTargetResolver* resolver,
                                           std::shared_ptr<const AnimationAvatar> avatar)
    : _graph(std::move(graph)), _resolver(resolver), _avatar(std::move(avatar)) {
  // This check has to precede the first use of the graph below. The buffers are then sized before
  // Rebind, which writes into them by index.
  if (!_graph) throw ArgumentNullError("graph");
  _parameters.resize(_graph->Parameters().size());
  _layers.resize(_graph->Layers().size());
  const size_t n = _graph->Bindings().size();
  _targets.assign(n, nullptr);
  _rest.Resize(n);
  _final.Resize(n);
  _source.Resize(n);
  _destination.Resize(n);
  _pending.reserve(32);
  Rebind();
}

// Compiles a graph for this animator alone, and passes on what the graph throws for an invalid
// controller. Animators that play the same controller can share one graph through the other
// constructor.
AnimatorStateMachine::AnimatorStateMachine(const AnimatorController& controller,
                                           IAnimationTargetResolver* resolver,
                                           std::shared_ptr<const AnimationAvatar> avatar)
    : AnimatorStateMachine(std::make_shared<const AnimatorGraph>(controller), resolver, std::move(avatar)) {}

// ---- binding and reset ----

void AnimatorStateMachine::Rebind() {
  // The rest pose is whatever the targets hold at this moment, so rebinding in the middle of an
  // animation makes that pose the new default. It also restarts all layers and parameters through
  // ResetState.
  const auto& bindings = _graph->Bindings();
  _hasTargets = false;
  for (size_t b = 0; b < bindings.size(); ++b) {
    // The sinks are kept as plain pointers and used by each Evaluate, so they must stay alive
    // until the next Rebind.
    IPoseSink* target = _resolver ? _resolver->ResolvePath(bindings[b].path) : nullptr;
    _targets[b] = target;
    _hasTargets = _hasTargets || target;
    if (target) {
      _rest.position[b] = target->GetLocalPosition();
      _rest.rotation[b] = target->GetLocalRotation();
      _rest.scale[b] = target->GetLocalScale();
    } else if (_resolver && FirstWarning(WarningKind::Path, AnimatorStringToHash(bindings[b].path))) {
      Log::Warning("animator '{}': nothing at path '{}' to animate", _graph->Name(), bindings[b].path);
    }
  }
  ResetState();
}

// Puts parameters, states and layer weights back to the graph's defaults. The targets are not
// touched here; they keep their last pose until the next Evaluate.
void AnimatorStateMachine::ResetState() {
  const auto& parameters = _graph->Parameters();
  for (size_t i = 0; i < parameters.size(); ++i) {
    _parameters[i] = {parameters[i].defaultFloat, parameters[i].defaultInt, parameters[i].defaultBool};
  }
  const auto& layers = _graph->Layers();
  for (size_t i = 0; i < layers.size(); ++i) {
    _layers[i] = LayerRun{};
    _layers[i].current.state = layers[i].defaultState;
    _layers[i].weight = i == 0 ? 1.0f : layers[i].defaultWeight;
  }
}

// ---- evaluation ----

int AnimatorStateMachine::Evaluate(float dt) {
  if (!_enabled) return 0;
  // A nested call would clear _pending while the delivery loop below is still walking it.
  if (_evaluating) throw InvalidOperationError("an animator cannot be evaluated from its own event handler");
  _evaluating = true;
  // A NaN, infinite or negative step counts as zero, which still checks transitions and writes the
  // pose. Only the size of _speed is used here and its sign goes into NormalizedRate: at speed -2,
  // a dt of 0.1 gives 0.2 seconds played backwards.
  const double seconds = std::isfinite(dt) && dt > 0.0f ? static_cast<double>(dt) * std::abs(_speed) : 0.0;
  _pending.clear();
  // Layers share the parameters and step in order, so a trigger consumed by a lower layer is
  // already unset when the layers above test it.
  for (int layer = 0; layer < LayerCount(); ++layer) StepLayer(layer, seconds);
  // The pose is written before any event is delivered, so handlers see the targets where this step
  // left them.
  if (_hasTargets) {
    ComposePose();
    WritePose();
  }
  // Events were collected layer by layer; sorting by offset interleaves them in playing order. The
  // order number settles ties, since std::sort does not keep equal elements in place.
  std::sort(_pending.begin(), _pending.end(), [](const PendingEvent& a, const PendingEvent& b) {
    return a.offset < b.offset || (a.offset == b.offset && a.order < b.order);
  });
  int delivered = 0;
  try {
    for (const auto& pending : _pending) {
      // Counted before the call and even without a sink, so the result is the number of events
      // passed, not of handlers run.
      ++delivered;
      if (_sink) _sink(*pending.event);
    }
  } catch (...) {
    // Without this, a throwing handler would leave the animator marked as evaluating and every
    // later Evaluate would throw. The events after the failed one are dropped.
    EndEvaluation();
    throw;
  }
  EndEvaluation();
  return delivered;
}

// Runs on both ways out of the delivery loop. The separate flag is needed because the deferred
// sink may itself be empty, which means that events should no longer go anywhere.
void AnimatorStateMachine::EndEvaluation() {
  _evaluating = false;
  if (_hasDeferredSink) {
    _sink = std::move(_deferredSink);
    _deferredSink = nullptr;
    _hasDeferredSink = false;
  }
}

// A sink set from within a handler takes over after the current batch has been delivered; if
// several are set, the last one wins.
void AnimatorStateMachine::SetEventSink(EventSink sink) {
  // Replacing the sink that is running would destroy it under its own feet.
  if (_evaluating) {
    _deferredSink = std::move(sink);
    _hasDeferredSink = true;
  } else {
    _sink = std::move(sink);
  }
}

void AnimatorStateMachine::StepLayer(int layer, double seconds) {
  LayerRun& run = _layers[layer];
  double remaining = seconds;
  double offset = 0.0;
  // Limits the transitions per step, so that states linked by zero-length transitions whose
  // conditions stay true cannot loop forever.
  int started = 0;
  // After one any-state transition the rest of the step ignores them; otherwise one whose
  // condition stays true could be taken again on each pass.
  bool anyStateTaken = false;
  for (;;) {
    // New transitions are only looked for here, so a running blend is never interrupted by another
    // transition. Conditions are tested before exit times, and before the state uses up any time.
    if (run.transition < 0) {
      if (started < MaxTransitionsPerStep) {
        bool fromAnyState = false;
        const int t = FindConditionTransition(layer, !anyStateTaken, fromAnyState);
        if (t >= 0) {
          anyStateTaken = anyStateTaken || fromAnyState;
          StartTransition(run, t);
          ++started;
          // Going round again with the time untouched lets a zero-length transition complete at
          // once, even in a step of 0 seconds.
          continue;
        }
      }
      const double rate = NormalizedRate(run.current.state);
      const double from = run.current.time;
      const double to = from + rate * remaining;
      int exitTransition = -1;
      double point = 0.0;
      if (started < MaxTransitionsPerStep && FindExitTransition(run.current, to, exitTransition, point)) {
        // A point already behind (passed while this state was blending in) is taken at once.
        const double used =
            rate > 0.0 && point > from ? std::clamp((point - from) / rate, 0.0, remaining) : 0.0;
        // The max keeps the state from jumping back: with the exit point at 0.9 and the state
        // already at 1.05, it stays at 1.05.
        AdvanceSlotTo(run.current, std::max(point, from), offset, used);
        offset += used;
        remaining -= used;
        StartTransition(run, exitTransition);
        ++started;
        continue;
      }
      // A state just entered is advanced even by 0 seconds, so that an event exactly at its entry
      // time fires now; this also clears `fresh`, so it does not fire twice.
      if (remaining > 0.0 || run.current.fresh) AdvanceSlotTo(run.current, to, offset, remaining);
      // The next search starts just after this point. An exit time of 1 or more that was passed
      // while its conditions failed is therefore not found again as the state plays on, while one
      // below 1 returns on the next pass.
      run.current.exitFrom = to;
      run.current.exitInclusive = false;
      return;
    }
    // A duration of 0 leaves nothing to wait for, so the blend completes without using any time.
    const double left = std::max(run.duration - run.elapsed, 0.0);
    const bool completes = remaining >= left;
    const double step = completes ? left : remaining;
    // Both states play on for the same seconds, each at its own rate, and both fire events. The
    // outgoing one goes first, so its events win ties.
    AdvanceSlotTo(run.current, run.current.time + NormalizedRate(run.current.state) * step, offset, step);
    AdvanceSlotTo(run.next, run.next.time + NormalizedRate(run.next.state) * step, offset, step);
    offset += step;
    remaining -= step;
    if (!completes) {
      run.elapsed += step;
      return;
    }
    // The incoming state keeps the time it gained while blending in. Its exitFrom is still the one
    // from entry, so exit points passed during the blend are found on the next round.
    run.current = run.next;
    run.next = Slot{};
    run.transition = -1;
    run.elapsed = run.duration = 0.0;
  }
}

// Returns the first transition in table order whose conditions hold, any-state ones before the
// state's own, or -1. Own transitions with an exit time are left to FindExitTransition.
int AnimatorStateMachine::FindConditionTransition(int layer, bool allowAnyState, bool& fromAnyState) const {
  const auto& l = _graph->Layers()[layer];
  const auto& transitions = _graph->Transitions();
  const int current = _layers[layer].current.state;
  if (allowAnyState) {
    for (int t = l.firstAnyTransition; t < l.firstAnyTransition + l.anyTransitionCount; ++t) {
      // Without this, a bool that stays true would keep restarting the state it leads to.
      if (!transitions[t].canTransitionToSelf && transitions[t].destination == current) continue;
      if (ConditionsHold(transitions[t])) {
        fromAnyState = true;
        return t;
      }
    }
  }
  const auto& s = _graph->States()[current];
  for (int t = s.firstTransition; t < s.firstTransition + s.transitionCount; ++t) {
    if (!transitions[t].hasExitTime && ConditionsHold(transitions[t])) return t;
  }
  return -1;
}

// Finds the earliest exit point after exitFrom and up to `to` whose conditions hold. When two fall
// on the same point, the strict comparison keeps the one listed first.
bool AnimatorStateMachine::FindExitTransition(const Slot& slot, double to, int& transition,
                                              double& point) const {
  if (to < slot.time || slot.exitFrom > to) return false;  // exit times are only reached playing forwards
  const double from = slot.exitFrom;
  const bool inclusive = slot.exitInclusive;
  const auto& s = _graph->States()[slot.state];
  const auto& transitions = _graph->Transitions();
  bool found = false;
  for (int t = s.firstTransition; t < s.firstTransition + s.transitionCount; ++t) {
    const auto& tr = transitions[t];
    if (!tr.hasExitTime) continue;
    double x = tr.exitTime;
    if (tr.exitTime < 1.0f) {
      // Below 1 the exit point recurs on every pass: find its first occurrence in the step.
      const double k = inclusive ? std::ceil(from - x) : std::floor(from - x) + 1.0;
      x += std::max(k, 0.0);
    }
    // An exit time of 1 or more is a single point: 2.5 is met once, halfway through the third
    // pass.
    const bool inStep = (inclusive ? x >= from : x > from) && x <= to;
    if (inStep && (!found || x < point) && ConditionsHold(tr)) {
      found = true;
      point = x;
      transition = t;
    }
  }
  return found;
}

// All conditions must hold, so a transition without any always passes. Bools and triggers share
// the same field.
bool AnimatorStateMachine::ConditionsHold(const Graph::Transition& transition) const {
  const auto& conditions = _graph->Conditions();
  for (int c = transition.firstCondition; c < transition.firstCondition + transition.conditionCount; ++c) {
    const auto& condition = conditions[c];
    const ParameterValue& v = _parameters[condition.parameter];
    const auto type = _graph->Parameters()[condition.parameter].type;
    const bool isInt = type == AnimatorParameterType::Int;
    // Compared as double, which holds every int exactly; as float, 16777217 would round to
    // 16777216 and Equals could match the wrong number.
    const double value = isInt ? static_cast<double>(v.i) : static_cast<double>(v.f);
    bool holds = false;
    switch (condition.mode) {
      case AnimatorConditionMode::If:
        holds = v.b;
        break;
      case AnimatorConditionMode::IfNot:
        holds = !v.b;
        break;
      case AnimatorConditionMode::Greater:
        holds = value > condition.threshold;
        break;
      case AnimatorConditionMode::Less:
        holds = value < condition.threshold;
        break;
      case AnimatorConditionMode::Equals:
        holds = value == condition.threshold;
        break;
      case AnimatorConditionMode::NotEquals:
        holds = value != condition.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

void AnimatorStateMachine::StartTransition(LayerRun& run, int transition) {
  const auto& tr = _graph->Transitions()[transition];
  const auto& conditions = _graph->Conditions();
  // Taking a transition consumes every trigger it tests. Triggers of transitions that were not
  // taken stay set for a later step.
  for (int c = tr.firstCondition; c < tr.firstCondition + tr.conditionCount; ++c) {
    const int p = conditions[c].parameter;
    if (_graph->Parameters()[p].type == AnimatorParameterType::Trigger) _parameters[p].b = false;
  }
  run.transition = transition;
  run.elapsed = 0.0;
  // A duration that is not fixed is a share of one pass of the outgoing state: 0.25 of a 2 s clip
  // at speed 2 is 0.25 s. It is worked out once, so later speed changes do not stretch a running
  // blend.
  run.duration = tr.hasFixedDuration ? tr.duration : tr.duration * StateLength(run.current.state);
  run.next = Slot::Enter(tr.destination, tr.offset);
}

// Events must be collected first, because CollectEvents reads the old time and the `fresh` flag.
// exitFrom is left alone on purpose of StepLayer's exit search, which needs it unchanged through a
// blend.
void AnimatorStateMachine::AdvanceSlotTo(Slot& slot, double time, double offset, double seconds) {
  CollectEvents(slot, slot.time, time, offset, seconds);
  slot.time = time;
  slot.fresh = false;
}

void AnimatorStateMachine::CollectEvents(const Slot& slot, double from, double to, double offset,
                                         double seconds) {
  const auto& state = _graph->States()[slot.state];
  if (state.clip < 0) return;
  const auto& clip = _graph->Clips()[state.clip];
  if (clip.events.empty()) return;
  // The start counts only for a state just entered; later steps leave it out because the step
  // before included it as its end.
  const bool inclusive = slot.fresh;
  const bool loop = clip.source->loop;
  const double length = clip.timingLength;
  const double a = from * length;
  const double b = to * length;
  const double span = b - a;
  const auto add = [&](double x, const AnimationEvent& e) {
    // Turns a clip time into seconds within the step. With offset 0.1, 0.2 seconds to play and a
    // range from 1.0 to 1.4, an event at 1.1 is a quarter of the way and gets 0.15. An empty range
    // would divide by zero, so it uses the start.
    const double fraction = span != 0.0 ? (x - a) / span : 0.0;
    _pending.push_back({offset + seconds * fraction, static_cast<int>(_pending.size()), &e});
  };
  const auto& events = clip.events;
  // An event at time e of a looping clip recurs at e + k * length, k counting the passes.
  if (b >= a) {
    double kFirst = 0.0, kLast = 0.0;
    if (loop) {
      kLast = std::floor(b / length);
      // Starts one pass early because an event at the very end of a clip falls on the start of the
      // next pass: in a 1 s clip entered at 1.0, an event at 1.0 belongs to pass 0.
      kFirst = std::floor(a / length) - 1.0;
      if (a >= 0.0) kFirst = std::max(kFirst, 0.0);  // no pass ran before the state started
      // After a very long step only the latest passes fire their events, which bounds the work and
      // the size of _pending.
      kFirst = std::max(kFirst, kLast - MaxEventLoopsPerStep);
    }
    for (double k = kFirst; k <= kLast; k += 1.0) {
      for (const auto& e : events) {
        const double x = e.time + k * length;
        if ((inclusive ? x >= a : x > a) && x <= b) add(x, e);
      }
    }
  } else {
    double kFirst = 0.0, kLast = 0.0;
    if (loop) {
      kFirst = std::floor(a / length);
      // Again one pass further, for events at the clip's very end. When the limit applies, playing
      // backwards keeps the passes met first.
      kLast = std::floor(b / length) - 1.0;
      kLast = std::max(kLast, kFirst - MaxEventLoopsPerStep);
    }
    for (double k = kFirst; k >= kLast; k -= 1.0) {
      // Walked in reverse to match the direction of play, so events at the same time are also
      // delivered in reverse order.
      for (auto e = events.rbegin(); e != events.rend(); ++e) {
        const double x = e->time + k * length;
        if ((inclusive ? x <= a : x < a) && x >= b) add(x, *e);
      }
    }
  }
}

// Reads the parameter's present value, so a change takes effect at the next step; a negative value
// plays the state backwards.
float AnimatorStateMachine::SpeedMultiplier(int state) const {
  const int p = _graph->States()[state].speedParameter;
  return p >= 0 ? _parameters[p].f : 1.0f;
}

// Passes per second: a 3 s clip at speed 1.5 gives 0.5. Only the sign of _speed enters, since
// Evaluate has already scaled the seconds by its size. A rate that is not finite counts as
// stopped, so it cannot spoil the state's time.
double AnimatorStateMachine::NormalizedRate(int state) const {
  const auto& s = _graph->States()[state];
  const double length = s.clip >= 0 ? _graph->Clips()[s.clip].timingLength : 1.0;
  const double rate =
      static_cast<double>(s.speed) * SpeedMultiplier(state) / length * (_speed < 0.0f ? -1.0 : 1.0);
  return std::isfinite(rate) ? rate : 0.0;
}

// Seconds for one pass whatever the direction, leaving out the animator's own _speed. A stopped
// state falls back to its clip's plain length, so that a relative transition duration stays
// finite.
double AnimatorStateMachine::StateLength(int state) const {
  const auto& s = _graph->States()[state];
  const double length = s.clip >= 0 ? _graph->Clips()[s.clip].timingLength : 1.0;
  const double rate = std::abs(static_cast<double>(s.speed) * SpeedMultiplier(state));
  return std::isfinite(rate) && rate > StoppedRate ? length / rate : length;
}

// ---- pose ----

void AnimatorStateMachine::SampleSlot(const Slot& slot, Pose& pose) const {
  // Writes only the channels the clip animates and marks them in the mask. The caller must clear
  // the mask first; values without their bit are left over from an earlier sample.
  const auto& state = _graph->States()[slot.state];
  if (state.clip < 0) return;
  const auto& clip = _graph->Clips()[state.clip];
  const double n = slot.time;
  // A looping clip wraps, with 2.25 giving 0.25 and -0.25 giving 0.75, while others hold their
  // first or last frame. The real length is used below, so a clip of length 0 is sampled at 0.
  const double local = clip.source->loop ? n - std::floor(n) : std::clamp(n, 0.0, 1.0);
  const float t = static_cast<float>(local * clip.source->length);
  for (const auto& c : clip.curves) {
    const int b = c.binding;
    if (c.channels & Graph::Position) pose.position[b] = c.curve->position.Sample(t);
    if (c.channels & Graph::Rotation) pose.rotation[b] = c.curve->rotation.Sample(t);
    if (c.channels & Graph::Scale) pose.scale[b] = c.curve->scale.Sample(t);
    pose.mask[b] |= c.channels;
  }
}

// Starts from the rest pose and lays each layer over the result so far. A channel that no active
// layer animates thus returns to rest instead of keeping its last value.
void AnimatorStateMachine::ComposePose() {
  const size_t n = _targets.size();
  if (n == 0) return;
  std::copy(_rest.position.begin(), _rest.position.end(), _final.position.begin());
  std::copy(_rest.rotation.begin(), _rest.rotation.end(), _final.rotation.begin());
  std::copy(_rest.scale.begin(), _rest.scale.end(), _final.scale.begin());
  for (int layer = 0; layer < LayerCount(); ++layer) {
    const LayerRun& run = _layers[layer];
    const float w = layer == 0 ? 1.0f : run.weight;
    // A layer without weight adds nothing to the pose, but it has still been stepped and its
    // events still fire.
    if (w <= 0.0f) continue;
    std::fill(_source.mask.begin(), _source.mask.end(), 0);
    SampleSlot(run.current, _source);
    const bool blending = run.transition >= 0;
    float t = 1.0f;
    if (blending) {
      std::fill(_destination.mask.begin(), _destination.mask.end(), 0);
      SampleSlot(run.next, _destination);
      t = run.duration > 0.0 ? static_cast<float>(run.elapsed / run.duration) : 1.0f;
    }
    // A channel that one side of a transition leaves alone blends from or to what the layers below made of
    // it, so a state without a clip lets the lower layers show through.
    for (size_t b = 0; b < n; ++b) {
      const std::uint8_t ms = _source.mask[b];
      const std::uint8_t md = blending ? _destination.mask[b] : 0;
      const std::uint8_t m = ms | md;
      if (m == 0) continue;
      if (m & Graph::Position) {
        // Copied because _final is overwritten below while this value is still needed. With 0
        // below, a blend halfway from 2 to 4 gives 3, and a layer weight of 0.5 makes that 1.5.
        const glm::vec3 below = _final.position[b];
        const glm::vec3 s = ms & Graph::Position ? _source.position[b] : below;
        const glm::vec3 l = blending ? Mix(s, md & Graph::Position ? _destination.position[b] : below, t) : s;
        _final.position[b] = w >= 1.0f ? l : Mix(below, l, w);
      }
      if (m & Graph::Rotation) {
        const glm::quat below = _final.rotation[b];
        const glm::quat s = ms & Graph::Rotation ? _source.rotation[b] : below;
        const glm::quat l = blending ? Mix(s, md & Graph::Rotation ? _destination.rotation[b] : below, t) : s;
        _final.rotation[b] = w >= 1.0f ? l : Mix(below, l, w);
      }
      if (m & Graph::Scale) {
        const glm::vec3 below = _final.scale[b];
        const glm::vec3 s = ms & Graph::Scale ? _source.scale[b] : below;
        const glm::vec3 l = blending ? Mix(s, md & Graph::Scale ? _destination.scale[b] : below, t) : s;
        _final.scale[b] = w >= 1.0f ? l : Mix(below, l, w);
      }
    }
  }
}

// Channels that no clip of the graph animates are left to other code. The rest are written at
// every step, even when no playing state uses them, so outside changes to them are overwritten.
void AnimatorStateMachine::WritePose() {
  const auto& bindings = _graph->Bindings();
  for (size_t b = 0; b < _targets.size(); ++b) {
    IPoseSink* target = _targets[b];
    if (!target) continue;
    const std::uint8_t channels = bindings[b].channels;
    if (channels & Graph::Position) target->SetLocalPosition(_final.position[b]);
    if (channels & Graph::Rotation) target->SetLocalRotation(_final.rotation[b]);
    if (channels & Graph::Scale) target->SetLocalScale(_final.scale[b]);
  }
}

// ---- parameters ----

bool AnimatorStateMachine::FirstWarning(WarningKind kind, int key) const {
  // Packs kind and key into one number for a sorted list. The cast to 32 bits keeps a negative key
  // from spreading its sign over the kind.
  const std::uint64_t entry = (static_cast<std::uint64_t>(kind) << 32) | static_cast<std::uint32_t>(key);
  auto it = std::lower_bound(_warned.begin(), _warned.end(), entry);
  if (it != _warned.end() && *it == entry) return false;
  _warned.insert(it, entry);
  return true;
}

// Gives the parameter's index, or -1 if it is missing or of another type. A trigger does not pass
// as a bool, so each needs its own calls.
int AnimatorStateMachine::ParameterFor(std::string_view name, AnimatorParameterType type) const {
  const int p = _graph->FindParameter(name);
  if (p < 0) {
    if (FirstWarning(WarningKind::Parameter, AnimatorStringToHash(name))) {
      Log::Warning("animator '{}': parameter '{}' does not exist", _graph->Name(), name);
    }
    return -1;
  }
  const auto actual = _graph->Parameters()[p].type;
  if (actual != type) {
    if (FirstWarning(WarningKind::ParameterType, AnimatorStringToHash(name))) {
      Log::Warning("animator '{}': parameter '{}' is a {}, not a {}", _graph->Name(), name, ToString(actual),
                   ToString(type));
    }
    return -1;
  }
  return p;
}

int AnimatorStateMachine::ParameterFor(int id, AnimatorParameterType type) const {
  const int p = _graph->FindParameterByHash(id);
  if (p >= 0 && _graph->Parameters()[p].type == type) return p;
  // Goes through the name so that calls by id and by name share one mismatch warning.
  if (p >= 0) return ParameterFor(_graph->Parameters()[p].name, type);  // reports the mismatch
  if (FirstWarning(WarningKind::ParameterId, id)) {
    Log::Warning("animator '{}': no parameter has id {}", _graph->Name(), id);
  }
  return -1;
}

// The setters and getters below share this pattern: on a failed lookup a setter changes nothing
// and a getter returns 0 or false.
void AnimatorStateMachine::SetFloat(std::string_view name, float value) {
  if (int p = ParameterFor(name, AnimatorParameterType::Float); p >= 0) _parameters[p].f = value;
}
void AnimatorStateMachine::SetFloat(int id, float value) {
  if (int p = ParameterFor(id, AnimatorParameterType::Float); p >= 0) _parameters[p].f = value;
}
float AnimatorStateMachine::GetFloat(std::string_view name) const {
  const int p = ParameterFor(name, AnimatorParameterType::Float);
  return p >= 0 ? _parameters[p].f : 0.0f;
}
float AnimatorStateMachine::GetFloat(int id) const {
  const int p = ParameterFor(id, AnimatorParameterType::Float);
  return p >= 0 ? _parameters[p].f : 0.0f;
}
void AnimatorStateMachine::SetInteger(std::string_view name, int value) {
  if (int p = ParameterFor(name, AnimatorParameterType::Int); p >= 0) _parameters[p].i = value;
}
void AnimatorStateMachine::SetInteger(int id, int value) {
  if (int p = ParameterFor(id, AnimatorParameterType::Int); p >= 0) _parameters[p].i = value;
}
int AnimatorStateMachine::GetInteger(std::string_view name) const {
  const int p = ParameterFor(name, AnimatorParameterType::Int);
  return p >= 0 ? _parameters[p].i : 0;
}
int AnimatorStateMachine::GetInteger(int id) const {
  const int p = ParameterFor(id, AnimatorParameterType::Int);
  return p >= 0 ? _parameters[p].i : 0;
}
void AnimatorStateMachine::SetBool(std::string_view name, bool value) {
  if (int p = ParameterFor(name, AnimatorParameterType::Bool); p >= 0) _parameters[p].b = value;
}
void AnimatorStateMachine::SetBool(int id, bool value) {
  if (int p = ParameterFor(id, AnimatorParameterType::Bool); p >= 0) _parameters[p].b = value;
}
bool AnimatorStateMachine::GetBool(std::string_view name) const {
  const int p = ParameterFor(name, AnimatorParameterType::Bool);
  return p >= 0 && _parameters[p].b;
}
bool AnimatorStateMachine::GetBool(int id) const {
  const int p = ParameterFor(id, AnimatorParameterType::Bool);
  return p >= 0 && _parameters[p].b;
}
// Stays set until a transition that tests it is taken, or until it is reset; setting it twice
// counts once.
void AnimatorStateMachine::SetTrigger(std::string_view name) {
  if (int p = ParameterFor(name, AnimatorParameterType::Trigger); p >= 0) _parameters[p].b = true;
}
void AnimatorStateMachine::SetTrigger(int id) {
  if (int p = ParameterFor(id, AnimatorParameterType::Trigger); p >= 0) _parameters[p].b = true;
}
void AnimatorStateMachine::ResetTrigger(std::string_view name) {
  if (int p = ParameterFor(name, AnimatorParameterType::Trigger); p >= 0) _parameters[p].b = false;
}
void AnimatorStateMachine::ResetTrigger(int id) {
  if (int p = ParameterFor(id, AnimatorParameterType::Trigger); p >= 0) _parameters[p].b = false;
}
bool AnimatorStateMachine::IsTriggerSet(std::string_view name) const {
  const int p = ParameterFor(name, AnimatorParameterType::Trigger);
  return p >= 0 && _parameters[p].b;
}

// ---- layers and states ----

bool AnimatorStateMachine::CheckLayer(int layer) const {
  if (layer >= 0 && layer < LayerCount()) return true;
  if (FirstWarning(WarningKind::Layer, layer)) {
    Log::Warning("animator '{}': layer index {} is out of range (it has {} layers)", _graph->Name(), layer,
                 LayerCount());
  }
  return false;
}

std::string_view AnimatorStateMachine::GetLayerName(int layer) const {
  return CheckLayer(layer) ? std::string_view(_graph->Layers()[layer].name) : std::string_view();
}

float AnimatorStateMachine::GetLayerWeight(int layer) const {
  if (!CheckLayer(layer)) return 0.0f;
  return layer == 0 ? 1.0f : _layers[layer].weight;
}

void AnimatorStateMachine::SetLayerWeight(int layer, float weight) {
  // Changes to the base layer and weights that are not finite are ignored without a warning. A NaN
  // would pass through the clamp unchanged.
  if (!CheckLayer(layer) || layer == 0 || !std::isfinite(weight)) return;
  _layers[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

AnimatorStateInfo AnimatorStateMachine::MakeInfo(const Slot& slot) const {
  AnimatorStateInfo info;
  if (slot.state < 0) return info;
  const auto& s = _graph->States()[slot.state];
  info.valid = true;
  info.layerName = _graph->Layers()[s.layer].name;
  info.name = s.name;
  info.tag = s.tag;
  info.nameHash = s.nameHash;
  info.fullPathHash = s.fullPathHash;
  info.tagHash = s.tagHash;
  info.normalizedTime = static_cast<float>(slot.time);
  info.length = static_cast<float>(StateLength(slot.state));
  info.speed = s.speed;
  info.speedMultiplier = SpeedMultiplier(slot.state);
  info.loop = s.clip >= 0 && _graph->Clips()[s.clip].source->loop;
  return info;
}

// During a transition this is still the outgoing state; the incoming one takes its place when the
// blend completes.
AnimatorStateInfo AnimatorStateMachine::GetCurrentStateInfo(int layer) const {
  return CheckLayer(layer) ? MakeInfo(_layers[layer].current) : AnimatorStateInfo{};
}

AnimatorStateInfo AnimatorStateMachine::GetNextStateInfo(int layer) const {
  return CheckLayer(layer) ? MakeInfo(_layers[layer].next) : AnimatorStateInfo{};
}

bool AnimatorStateMachine::IsInTransition(int layer) const {
  return CheckLayer(layer) && _layers[layer].transition >= 0;
}

// The graph owns the clip, so the pointer is good only as long as the graph is kept alive.
const AnimationClip* AnimatorStateMachine::GetCurrentClip(int layer) const {
  if (!CheckLayer(layer)) return nullptr;
  const int clip = _graph->States()[_layers[layer].current.state].clip;
  return clip >= 0 ? _graph->Clips()[clip].source.get() : nullptr;
}

void AnimatorStateMachine::Play(std::string_view stateName, int layer, float normalizedTime) {
  int state = -1;
  if (layer == -1) {
    // Layer -1 means the first layer, in order, that has such a state.
    for (int l = 0; l < LayerCount() && state < 0; ++l) {
      state = _graph->FindState(l, stateName);
    }
  } else if (CheckLayer(layer)) {
    state = _graph->FindState(layer, stateName);
  } else {
    return;
  }
  if (state < 0) {
    if (FirstWarning(WarningKind::State, AnimatorStringToHash(stateName))) {
      Log::Warning("animator '{}': no state '{}' to play", _graph->Name(), stateName);
    }
    return;
  }
  LayerRun& run = _layers[_graph->States()[state].layer];
  // Cuts off any running transition and restarts the state even if it is already playing. Since
  // StepLayer tests conditions first, the next Evaluate may leave it again at once.
  run.current = Slot::Enter(state, std::isfinite(normalizedTime) ? normalizedTime : 0.0);
  run.next = Slot{};
  run.transition = -1;
  run.elapsed = run.duration = 0.0;
}

void AnimatorStateMachine::Play(int stateHash, int layer, float normalizedTime) {
  int state = -1;
  if (layer == -1) {
    for (int l = 0; l < LayerCount() && state < 0; ++l) state = _graph->FindStateByHash(l, stateHash);
  } else if (CheckLayer(layer)) {
    state = _graph->FindStateByHash(layer, stateHash);
  } else {
    return;
  }
  if (state < 0) {
    if (FirstWarning(WarningKind::StateId, stateHash)) {
      Log::Warning("animator '{}': no state with id {} to play", _graph->Name(), stateHash);
    }
    return;
  }
  // Passes the layer of the state that was found, so a state with the same name in an earlier
  // layer cannot be picked instead.
  Play(_graph->States()[state].name, _graph->States()[state].layer, normalizedTime);
}

std::optional<std::string_view> AnimatorStateMachine::GetBoneTransformPath(HumanBone bone) const {
  if (!_avatar) return std::nullopt;
  return _avatar->GetBonePath(bone);
}

}  // namespace skyrend
