#pragma once
// Turns an animated humanoid into a physics-driven ragdoll and back. Switched on, every rigid part of the
// skeleton becomes a solid dynamic body, and each joint eases its connected anchor and limits over 0.3 s from
// where the animated pose left them (limits opened wide) to their authored values. Switched off, the parts
// become kinematic triggers again and the skeleton blends from the last ragdoll pose back to the animated
// pose over 0.5 s.
//
// Neither operation touches the animator: the caller keeps the animation from posing the skeleton while it
// is ragdolled and lets it pose it again when it calls Disable, since the blend back relies on the animation
// rewriting the bones every frame. The part lists are built before the first frame.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Ragdoll : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(Ragdoll)

  enum class RagdollState { Animated = 0, WaitStablePosition = 1, Ragdolled = 2, BlendToAnim = 3 };

  struct RigidComponent {
    explicit RigidComponent(Rigidbody& body);

    Handle<Rigidbody> RigidBody;
    Handle<CharacterJoint> Joint;
    glm::vec3 ConnectedAnchorDefault{0.0f};
  };

  class TransformComponent {
   public:
    explicit TransformComponent(SceneObject& transform) : Transform(&transform) {}

    Handle<SceneObject> Transform;
    glm::quat PrivRotation{0.0f, 0.0f, 0.0f, 0.0f};
    glm::quat StoredRotation{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 PrivPosition{0.0f};
    glm::vec3 StoredPosition{0.0f};
  };

  static constexpr float RagdollToAnimationBlendTime = 0.5f;
  static constexpr float JointEasingTime = 0.3f;
  // Twist and swing a joint allows at the start of the easing: nearly free.
  static constexpr float OpenLimit = 177.0f;

  void Enable();
  void Disable();
  Rigidbody* Head() const { return _head.Get(); }
  RagdollState State() const { return _state; }

  static void Describe(TypeBuilder<Ragdoll>& type);

 protected:
  void OnStart() override;
  void OnAfterFrame(float dt) override;

 private:
  void ActivateRagdollParts(bool activate);
  Routine FixTransformAndEnableJoint(size_t part);
  void GetUp();
  void CollectHierarchy(SceneObject& object);

  Handle<Rigidbody> _head;
  Handle<Animator> _animator;

  RagdollState _state = RagdollState::Animated;
  double _ragdollingEndTime = 0.0;
  std::vector<RigidComponent> _rigids;
  std::vector<TransformComponent> _transforms;
  Handle<SceneObject> _hipsTransform;
  glm::vec3 _storedHipsPosition{0.0f};
  glm::vec3 _storedHipsPositionPrivAnim{0.0f};
  glm::vec3 _storedHipsPositionPrivBlend{0.0f};
};

}  // namespace skyrend
