#pragma once
// The scene component that plays an animator state machine on its object: clips animate the object's
// children by path, and clip events call the operation of that name on the object's behaviours. Content names
// a controller asset; the animator binds it (with the asset's avatar) when it is created.
#include <memory>
#include <vector>

#include "platform/anim/AnimationAvatar.h"
#include "platform/anim/AnimatorGraph.h"
#include "platform/anim/AnimatorStateMachine.h"
#include "platform/anim/IAnimationTargetResolver.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace skyrend {

class AnimatorControllerAsset;
template <class T>
class TypeBuilder;

class Animator : public Component, private IAnimationTargetResolver {
 public:
  Animator();
  ~Animator() override;
  SKYREND_COMPONENT_NAME(Animator)

  // Binds a controller (and optionally a humanoid avatar); the state machine starts at its defaults.
  void SetController(std::shared_ptr<const AnimatorGraph> graph,
                     std::shared_ptr<const AnimationAvatar> avatar = nullptr);
  bool HasController() const { return static_cast<bool>(_machine); }
  // The running machine: parameters, state info, layers. Throws when no controller is bound.
  AnimatorStateMachine& Machine();
  const AnimatorStateMachine& Machine() const;

  void SetFloat(std::string_view name, float v) { Machine().SetFloat(name, v); }
  void SetBool(std::string_view name, bool v) { Machine().SetBool(name, v); }
  void SetInteger(std::string_view name, int v) { Machine().SetInteger(name, v); }
  void SetTrigger(std::string_view name) { Machine().SetTrigger(name); }
  void ResetTrigger(std::string_view name) { Machine().ResetTrigger(name); }
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const {
    return Machine().GetCurrentStateInfo(layer);
  }
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const { return Machine().GetNextStateInfo(layer); }
  bool IsInTransition(int layer) const { return Machine().IsInTransition(layer); }
  float Speed() const { return Machine().GetSpeed(); }
  void SetSpeed(float s) { Machine().SetSpeed(s); }
  // The object that carries a humanoid bone, or null.
  SceneObject* GetBoneTransform(HumanBone bone) const;

  // Advances by dt; called by the animation system.
  void Evaluate(float dt);

  // The authored controller asset, or null.
  AnimatorControllerAsset* ControllerAsset() const { return _controllerAsset.Get(); }

  static void Describe(TypeBuilder<Animator>& type);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  IPoseSink* ResolvePath(std::string_view path) override;
  class ObjectPose;
  Handle<AnimatorControllerAsset> _controllerAsset;
  std::unique_ptr<AnimatorStateMachine> _machine;
  std::vector<std::unique_ptr<ObjectPose>> _poses;
  bool _registered = false;
};

}  // namespace skyrend
