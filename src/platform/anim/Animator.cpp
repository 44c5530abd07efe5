/*
 * Connects a state machine to the scene: it resolves clip paths to child objects, writes poses
 * into them and forwards clip events to the owner. OnCreate binds the authored asset's graph
 * through SetController, OnEnable and OnDisable put the animator on and off the animation system's
 * list, and that system then drives Evaluate each frame. Without a bound controller Evaluate does
 * nothing, while Machine() throws.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimatorControllerAsset.h"
#include "platform/content/AccessorField.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/World.h"

namespace skyrend {

// Writes a clip's channels into one object's local transform.
class Animator::ObjectPose final : public IPoseSink {
 public:
  explicit ObjectPose(SceneObject& o) : _o(&o) {}
  // Once the handle yields no object, the getters answer with the identity transform and the
  // setters do nothing. The quaternion takes w first, so (1, 0, 0, 0) is no rotation.
  glm::vec3 GetLocalPosition() const override { return _o ? _o->LocalPosition() : glm::vec3(0); }
  glm::quat GetLocalRotation() const override { return _o ? _o->LocalRotation() : glm::quat(1, 0, 0, 0); }
  glm::vec3 GetLocalScale() const override { return _o ? _o->LocalScale() : glm::vec3(1); }
  void SetLocalPosition(const glm::vec3& p) override {
    if (SceneObject* o = _o.Get()) o->SetLocalPosition(p);
  }
  void SetLocalRotation(const glm::quat& r) override {
    if (SceneObject* o = _o.Get()) o->SetLocalRotation(r);
  }
  void SetLocalScale(const glm::vec3& s) override {
    if (SceneObject* o = _o.Get()) o->SetLocalScale(s);
  }

 private:
  Handle<SceneObject> _o;
};

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::SetController(std::shared_ptr<const AnimatorGraph> graph,
                             std::shared_ptr<const AnimationAvatar> avatar) {
  // Must come before the new machine is built: ResolvePath adds to this list whenever the machine
  // asks for a path, and clearing later could destroy sinks the new machine already holds.
  _poses.clear();
  _machine = std::make_unique<AnimatorStateMachine>(
      std::move(graph), static_cast<IAnimationTargetResolver*>(this), std::move(avatar));
  // The sink captures a handle rather than the object and looks it up for each event, so an event
  // that finds the owner gone is dropped.
  Handle<SceneObject> owner(&Owner());
  _machine->SetEventSink([owner](const AnimationEvent& e) {
    if (SceneObject* o = owner.Get()) o->SendMessage(e.functionName);
  });
}

AnimatorStateMachine& Animator::Machine() {
  if (!_machine) throw InvalidOperationError("animator of '" + Name() + "' has no controller");
  return *_machine;
}
const AnimatorStateMachine& Animator::Machine() const {
  return const_cast<Animator*>(this)->Machine();
}

// An empty path means the animator's own object. The sinks are held by unique_ptr, so the returned
// pointer stays valid while the list grows; a path with no matching child gives null and adds
// nothing.
IPoseSink* Animator::ResolvePath(std::string_view path) {
  SceneObject* target = path.empty() ? &Owner() : Owner().FindChild(path);
  if (!target) return nullptr;
  _poses.push_back(std::make_unique<ObjectPose>(*target));
  return _poses.back().get();
}

SceneObject* Animator::GetBoneTransform(HumanBone bone) const {
  if (!_machine) return nullptr;
  auto path = _machine->GetBoneTransformPath(bone);
  // No path means the bone is not mapped; an empty path is a valid one and means the owner itself.
  if (!path) return nullptr;
  return path->empty() ? &Owner() : Owner().FindChild(*path);
}

void Animator::Evaluate(float dt) {
  if (_machine) _machine->Evaluate(dt);
}

void Animator::OnCreate() {
  AnimatorControllerAsset* asset = _controllerAsset.Get();
  // A controller bound from code before creation wins over the authored asset.
  if (!asset || _machine) return;
  if (asset->Graph())
    SetController(asset->Graph(), asset->Avatar());
  else
    Log::Warning("animator of '{}': controller '{}' has not been compiled", Name(), asset->AssetName());
}

void Animator::OnEnable() {
  GetWorld().System<AnimationSystem>().Add(*this);
  _registered = true;
}

void Animator::OnDisable() {
  // The flag limits removal to an animator that was really added, so a disable without an enable
  // leaves the system alone.
  if (_registered) GetWorld().System<AnimationSystem>().Remove(*this);
  _registered = false;
}

void Animator::Describe(TypeBuilder<Animator>& type) {
  type.Field("controller", &Animator::_controllerAsset)
      // Clip events call operations of the behaviours on the animator's own object; one no behaviour there
      // exposes would do nothing each time the clip passes it.
      .Check([](const Animator& a, CheckContext& c) {
        const AnimatorControllerAsset* asset = a._controllerAsset.Get();
        if (!asset || !asset->Graph()) return;
        std::vector<std::string_view> reported;
        for (const AnimatorGraph::Clip& clip : asset->Graph()->Clips())
          for (const AnimationEvent& e : clip.events) {
            // Each function name is reported once over all clips: if Walk and Run both call a
            // missing Footstep, only the first clip with it is named. The views point into the
            // asset's graph, which outlives this list.
            if (std::find(reported.begin(), reported.end(), e.functionName) != reported.end()) continue;
            const bool exposed =
                std::any_of(c.Siblings().begin(), c.Siblings().end(), [&](const Component* s) {
                  const auto* b = dynamic_cast<const Behaviour*>(s);
                  return b && b->HasOperation(e.functionName);
                });
            if (exposed) continue;
            reported.push_back(e.functionName);
            c.Problem("controller", "clip '" + (clip.source ? clip.source->name : std::string()) +
                                        "' has an event calling '" + e.functionName +
                                        "', which no behaviour on this object exposes");
          }
      });
}

}  // namespace skyrend
