#pragma once
// An AnimatorController checked and compiled into flat, index-addressed tables. Immutable once built, so
// every animator playing the same controller shares one graph.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"

namespace skyrend {

class AnimatorGraph {
 public:
  enum Channel : std::uint8_t { Position = 1, Rotation = 2, Scale = 4 };

  struct Parameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
  };
  struct Condition {
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
  };
  struct Transition {
    int destination = -1;  // state index (graph-wide)
    int firstCondition = 0;
    int conditionCount = 0;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    bool hasFixedDuration = true;
    float offset = 0.0f;
    bool canTransitionToSelf = true;
  };
  struct State {
    std::string name;
    std::string tag;
    int nameHash = 0;
    int fullPathHash = 0;  // hash of "Layer.State"
    int tagHash = 0;
    int layer = 0;
    int clip = -1;  // index into Clips(), -1 = none
    float speed = 1.0f;
    int speedParameter = -1;
    int firstTransition = 0;
    int transitionCount = 0;
  };
  struct Layer {
    std::string name;
    float defaultWeight = 1.0f;
    int firstState = 0;
    int stateCount = 0;
    int defaultState = 0;
    int firstAnyTransition = 0;
    int anyTransitionCount = 0;
  };
  // One transform that some clip animates, with the union of the channels animated there.
  struct Binding {
    std::string path;
    std::uint8_t channels = 0;
  };
  struct ClipCurve {
    const TransformCurve* curve = nullptr;
    int binding = -1;
    std::uint8_t channels = 0;
  };
  struct Clip {
    std::shared_ptr<const AnimationClip> source;
    double timingLength = 1.0;           // the clip's length, or 1 s for a clip of length 0
    std::vector<AnimationEvent> events;  // sorted by time, stable for equal times
    std::vector<ClipCurve> curves;
  };

  // Throws ArgumentError("controller", "animator controller '<name>': <place>: <what is wrong>") for anything
  // that cannot run as authored: unknown states or parameters, conditions that do not fit their parameter's
  // type, transitions that could never be taken or would be taken every step, invalid clips.
  explicit AnimatorGraph(const AnimatorController& controller);

  const std::string& Name() const { return _name; }
  const std::vector<Parameter>& Parameters() const { return _parameters; }
  const std::vector<Layer>& Layers() const { return _layers; }
  const std::vector<State>& States() const { return _states; }
  const std::vector<Transition>& Transitions() const { return _transitions; }
  const std::vector<Condition>& Conditions() const { return _conditions; }
  const std::vector<Clip>& Clips() const { return _clips; }
  const std::vector<Binding>& Bindings() const { return _bindings; }

  // -1 when absent. No allocation.
  int FindParameter(std::string_view name) const;
  int FindParameterByHash(int hash) const;
  int FindLayer(std::string_view name) const;
  // Graph-wide state index of a state of `layer` by name, full path ("Layer.State") or their hashes.
  int FindState(int layer, std::string_view name) const;
  int FindStateByHash(int layer, int hash) const;

 private:
  std::string _name;
  std::vector<Parameter> _parameters;
  std::vector<std::pair<int, int>> _parameterByHash;  // sorted (hash, index)
  std::vector<Layer> _layers;
  std::vector<State> _states;
  std::vector<Transition> _transitions;
  std::vector<Condition> _conditions;
  std::vector<Clip> _clips;
  std::vector<Binding> _bindings;
};

}  // namespace skyrend
