/*
 * Compiles an authored controller into flat arrays that refer to each other by index, and rejects
 * one that cannot run. The constructor takes parameters first, then layers with their states and
 * clips, then transitions, because each step looks up names from the ones before. Its own Find
 * methods serve these lookups while the arrays are still growing, so the arrays and the hash index
 * must be consistent after every insertion. They return -1 when nothing matches.
 */
#include "platform/anim/AnimatorGraph.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/Errors.h"
#include "platform/anim/AnimatorHash.h"

namespace skyrend {
namespace {

bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
  using M = AnimatorConditionMode;
  switch (type) {
    case AnimatorParameterType::Float:
      return mode == M::Greater || mode == M::Less;
    case AnimatorParameterType::Int:
      return mode == M::Equals || mode == M::NotEquals || mode == M::Greater || mode == M::Less;
    case AnimatorParameterType::Bool:
      return mode == M::If || mode == M::IfNot;
    case AnimatorParameterType::Trigger:
      return mode == M::If;
  }
  // Reached only by a type outside the enum, which no mode fits.
  return false;
}

// Tests for "layer.state" without building that string. The size is compared first, which keeps
// the later index and substr in range: for layer Base and state Run the name must have 4 + 1 + 3 =
// 8 characters, with the dot at index 4.
bool HasFullPath(std::string_view name, std::string_view layer, std::string_view state) {
  return name.size() == layer.size() + 1 + state.size() && name.substr(0, layer.size()) == layer &&
         name[layer.size()] == '.' && name.substr(layer.size() + 1) == state;
}

}  // namespace

AnimatorGraph::AnimatorGraph(const AnimatorController& controller) : _name(controller.name) {
  // Always throws, so the code after a failed check can rely on what was checked, such as an index
  // not being negative. The first fault found ends the construction.
  const auto fail = [&](const std::string& what) {
    throw ArgumentError("controller", fmt::format("animator controller '{}': {}", _name, what));
  };

  for (const auto& p : controller.parameters) {
    if (p.name.empty()) fail("a parameter has no name");
    if (FindParameter(p.name) >= 0) fail(fmt::format("parameter '{}' is declared twice", p.name));
    if (!std::isfinite(p.defaultFloat)) fail(fmt::format("parameter '{}': default is not finite", p.name));
    Parameter compiled{p.name,       AnimatorStringToHash(p.name), p.type, p.defaultFloat, p.defaultInt,
                       p.defaultBool};
    // A trigger starts unset, whatever default was authored.
    if (p.type == AnimatorParameterType::Trigger) compiled.defaultBool = false;
    // Equal names were refused above, so a match here means two different names with one hash,
    // which a lookup by hash could not tell apart.
    if (FindParameterByHash(compiled.hash) >= 0) {
      fail(fmt::format("parameters '{}' and '{}' have the same id; rename one", p.name,
                       _parameters[FindParameterByHash(compiled.hash)].name));
    }
    _parameters.push_back(std::move(compiled));
    const std::pair<int, int> entry{_parameters.back().hash, static_cast<int>(_parameters.size()) - 1};
    // Inserting in sorted place keeps the index ready for the binary search that the next
    // parameter's duplicate checks already use.
    _parameterByHash.insert(std::upper_bound(_parameterByHash.begin(), _parameterByHash.end(), entry), entry);
  }

  if (controller.layers.empty()) fail("it has no layer");
  // Keyed by the clip's address: states that share a clip object get one compiled clip, while two
  // objects with equal content are compiled apart.
  std::map<const AnimationClip*, int> clipIndex;
  std::map<std::string, int, std::less<>> bindingIndex;

  const auto compileClip = [&](const std::shared_ptr<const AnimationClip>& clip) {
    auto found = clipIndex.find(clip.get());
    if (found != clipIndex.end()) return found->second;
    Clip compiled;
    compiled.source = clip;
    // A length of 0 becomes 1, so that timingLength is above zero and can serve as a divisor.
    compiled.timingLength = clip->length > 0.0f ? clip->length : 1.0;
    compiled.events = clip->events;
    // The sort is stable, so events at the same time stay in authored order.
    std::stable_sort(compiled.events.begin(), compiled.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    for (const auto& curve : clip->curves) {
      std::uint8_t channels = (curve.position.Empty() ? 0 : Position) |
                              (curve.rotation.Empty() ? 0 : Rotation) | (curve.scale.Empty() ? 0 : Scale);
      // A curve without keys in any channel takes no binding.
      if (channels == 0) continue;
      auto b = bindingIndex.find(curve.path);
      if (b == bindingIndex.end()) {
        b = bindingIndex.emplace(curve.path, static_cast<int>(_bindings.size())).first;
        _bindings.push_back({curve.path, 0});
      }
      // Bindings are shared by path across all clips and gather the channels of each. If one clip
      // moves Hips and another rotates it, there is a single Hips binding with both the position
      // and the rotation bit, while each compiled curve keeps only its own.
      _bindings[b->second].channels |= channels;
      // The address points into the authored clip's curve list; compiled.source shares that clip
      // and so keeps the curve alive.
      compiled.curves.push_back({&curve, b->second, channels});
    }
    _clips.push_back(std::move(compiled));
    const int index = static_cast<int>(_clips.size()) - 1;
    clipIndex.emplace(clip.get(), index);
    return index;
  };

  const auto checkFloat = [&](const std::string& place, const char* what, float v, float min) {
    // The finite test also catches NaN, which would pass the comparison with min.
    if (!std::isfinite(v) || v < min)
      fail(fmt::format("{}: {} {} is not a finite number >= {}", place, what, v, min));
  };

  // States first, so that transitions can name any state of their layer.
  for (size_t li = 0; li < controller.layers.size(); ++li) {
    const auto& layer = controller.layers[li];
    const std::string layerPlace = fmt::format("layer '{}'", layer.name);
    if (FindLayer(layer.name) >= 0) fail(fmt::format("{} is declared twice", layerPlace));
    if (layer.states.empty()) fail(layerPlace + ": it has no state");
    checkFloat(layerPlace, "default weight", layer.defaultWeight, 0.0f);
    Layer compiled;
    compiled.name = layer.name;
    // Weights above 1 are clamped, so 2.5 becomes 1, whereas a negative one was refused above.
    compiled.defaultWeight = std::min(layer.defaultWeight, 1.0f);
    // The states of a layer lie side by side, so a start and a count describe them. With 2 states
    // in the first layer and 3 in the second, the second starts at 2.
    compiled.firstState = static_cast<int>(_states.size());
    // Added before its states, because FindState needs the layer in place to test each new state
    // against the earlier ones.
    _layers.push_back(compiled);
    for (const auto& state : layer.states) {
      const std::string place = fmt::format("{}: state '{}'", layerPlace, state.name);
      if (state.name.empty()) fail(layerPlace + ": a state has no name");
      // FindState also accepts the full path, so in layer Base a state named "Base.Run" counts as
      // a duplicate of an earlier Run.
      if (FindState(static_cast<int>(li), state.name) >= 0) fail(place + " is declared twice");
      if (!std::isfinite(state.speed)) fail(place + ": speed is not finite");
      State s;
      s.name = state.name;
      s.tag = state.tag;
      s.nameHash = AnimatorStringToHash(state.name);
      s.fullPathHash = AnimatorStringToHash(layer.name + "." + state.name);
      s.tagHash = AnimatorStringToHash(state.tag);
      s.layer = static_cast<int>(li);
      s.speed = state.speed;
      if (!state.speedMultiplierParameter.empty()) {
        s.speedParameter = FindParameter(state.speedMultiplierParameter);
        if (s.speedParameter < 0 || _parameters[s.speedParameter].type != AnimatorParameterType::Float) {
          fail(fmt::format("{}: speed multiplier '{}' is not a float parameter", place,
                           state.speedMultiplierParameter));
        }
      }
      if (state.clip) {
        const auto problem = state.clip->FindProblem();
        if (!problem.empty()) fail(fmt::format("{}: {}", place, problem));
        s.clip = compileClip(state.clip);
      }
      _states.push_back(std::move(s));
      // Raised only after the state is stored, so FindState never reads past the end of _states.
      ++_layers.back().stateCount;
    }
    auto& compiledLayer = _layers.back();
    if (layer.defaultState.empty()) {
      // The layer was checked to have a state, so its first index is valid.
      compiledLayer.defaultState = compiledLayer.firstState;
    } else {
      compiledLayer.defaultState = FindState(static_cast<int>(li), layer.defaultState);
      if (compiledLayer.defaultState < 0) {
        fail(fmt::format("{}: default state '{}' does not exist", layerPlace, layer.defaultState));
      }
    }
  }

  const auto compileTransition = [&](int layer, const std::string& place, const AnimatorTransition& t,
                                     bool fromAnyState) {
    Transition compiled;
    // Searches only the transition's own layer, so a destination cannot lie in another one.
    compiled.destination = FindState(layer, t.destinationState);
    if (compiled.destination < 0) fail(fmt::format("{}: no state named '{}'", place, t.destinationState));
    if (fromAnyState && t.hasExitTime) fail(place + ": an Any State transition cannot have an exit time");
    // With neither an exit time nor a condition, nothing would say when the transition is to
    // happen.
    if (!t.hasExitTime && t.conditions.empty()) {
      fail(place + ": without an exit time it needs at least one condition");
    }
    if (t.hasExitTime) checkFloat(place, "exit time", t.exitTime, 0.0f);
    checkFloat(place, "duration", t.duration, 0.0f);
    if (!std::isfinite(t.offset)) fail(place + ": offset is not finite");
    compiled.hasExitTime = t.hasExitTime;
    compiled.exitTime = t.exitTime;
    compiled.duration = t.duration;
    compiled.hasFixedDuration = t.hasFixedDuration;
    compiled.offset = t.offset;
    compiled.canTransitionToSelf = t.canTransitionToSelf;
    // Conditions are stored side by side like states: the start is taken before the loop adds
    // them, and the count follows after it.
    compiled.firstCondition = static_cast<int>(_conditions.size());
    for (const auto& c : t.conditions) {
      const int p = FindParameter(c.parameter);
      if (p < 0) fail(fmt::format("{}: condition on unknown parameter '{}'", place, c.parameter));
      if (!ModeFits(c.mode, _parameters[p].type)) {
        fail(fmt::format("{}: condition {} does not apply to {} parameter '{}'", place, ToString(c.mode),
                         ToString(_parameters[p].type), c.parameter));
      }
      if (!std::isfinite(c.threshold))
        fail(fmt::format("{}: threshold of '{}' is not finite", place, c.parameter));
      _conditions.push_back({p, c.mode, c.threshold});
    }
    compiled.conditionCount = static_cast<int>(t.conditions.size());
    _transitions.push_back(compiled);
  };

  for (size_t li = 0; li < controller.layers.size(); ++li) {
    const auto& layer = controller.layers[li];
    auto& compiledLayer = _layers[li];
    // Within a layer the Any State transitions come first, followed by those of each state in
    // turn. With 1 Any State transition and 2 on the first state, the layer's range starts at 0,
    // the first state's at 1 and the second state's at 3.
    compiledLayer.firstAnyTransition = static_cast<int>(_transitions.size());
    for (size_t ti = 0; ti < layer.anyStateTransitions.size(); ++ti) {
      compileTransition(static_cast<int>(li),
                        fmt::format("layer '{}': Any State transition {} (to '{}')", layer.name, ti,
                                    layer.anyStateTransitions[ti].destinationState),
                        layer.anyStateTransitions[ti], true);
    }
    compiledLayer.anyTransitionCount = static_cast<int>(layer.anyStateTransitions.size());
    for (size_t si = 0; si < layer.states.size(); ++si) {
      const auto& state = layer.states[si];
      // The first pass stored one compiled state for each authored state in the same order, so the
      // offset si finds its counterpart.
      auto& compiledState = _states[compiledLayer.firstState + si];
      compiledState.firstTransition = static_cast<int>(_transitions.size());
      for (size_t ti = 0; ti < state.transitions.size(); ++ti) {
        compileTransition(static_cast<int>(li),
                          fmt::format("layer '{}': state '{}': transition {} (to '{}')", layer.name,
                                      state.name, ti, state.transitions[ti].destinationState),
                          state.transitions[ti], false);
      }
      compiledState.transitionCount = static_cast<int>(state.transitions.size());
    }
  }
}

int AnimatorGraph::FindParameterByHash(int hash) const {
  // Indices start at 0, so the pair with -1 sorts before any entry of the same hash: searching {7,
  // -1} lands on {7, 3}. The hash is compared afterwards because the search may stop at a larger
  // one.
  auto it = std::lower_bound(_parameterByHash.begin(), _parameterByHash.end(), std::pair<int, int>{hash, -1});
  return it != _parameterByHash.end() && it->first == hash ? it->second : -1;
}

int AnimatorGraph::FindParameter(std::string_view name) const {
  const int p = FindParameterByHash(AnimatorStringToHash(name));
  // The name is compared too, since an unknown name can share its hash with a declared parameter.
  return p >= 0 && _parameters[p].name == name ? p : -1;
}

int AnimatorGraph::FindLayer(std::string_view name) const {
  for (size_t i = 0; i < _layers.size(); ++i) {
    if (_layers[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Accepts the plain name or the full path, such as Run or Base.Run. A layer index out of range
// gives -1, the same as an unknown name.
int AnimatorGraph::FindState(int layer, std::string_view name) const {
  if (layer < 0 || layer >= static_cast<int>(_layers.size())) return -1;
  const Layer& l = _layers[layer];
  for (int i = l.firstState; i < l.firstState + l.stateCount; ++i) {
    if (_states[i].name == name || HasFullPath(name, l.name, _states[i].name)) return i;
  }
  return -1;
}

// Takes the hash of either the plain name or the full path; the first state in authored order that
// matches is returned.
int AnimatorGraph::FindStateByHash(int layer, int hash) const {
  if (layer < 0 || layer >= static_cast<int>(_layers.size())) return -1;
  const Layer& l = _layers[layer];
  for (int i = l.firstState; i < l.firstState + l.stateCount; ++i) {
    if (_states[i].nameHash == hash || _states[i].fullPathHash == hash) return i;
  }
  return -1;
}

}  // namespace skyrend
