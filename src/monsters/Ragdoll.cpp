/*
 * Drives one skeleton through a switch to physics and back, using two lists that OnStart builds
 * once: bodies with their joints, and object poses. Enable makes the bodies dynamic and starts one
 * easing routine per body. Disable records the current pose, makes the bodies kinematic and enters
 * BlendToAnim. From then on OnAfterFrame mixes the recorded pose into the animated one with a
 * shrinking weight until the state returns to Animated.
 */
#include "monsters/Ragdoll.h"

#include <cmath>
#include <glm/mat4x4.hpp>
#include <limits>

#include "platform/anim/HumanBone.h"
#include "platform/content/TypeBuilder.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace skyrend {

namespace {

// Starts from a copy of the saved limit, so only the angle is eased and its other settings stay as
// authored. From 177 to a saved 40, t = 0.5 gives 108.5.
JointLimit Eased(float from, const JointLimit& saved, float t) {
  JointLimit limit = saved;
  limit.angle = MathUtil::LerpClamped(from, saved.angle, t);
  return limit;
}

}  // namespace

Ragdoll::RigidComponent::RigidComponent(Rigidbody& body) : RigidBody(&body) {
  Joint = body.Owner().GetComponent<CharacterJoint>();
  // Read at construction, before any easing has moved the anchor, because this value is what the
  // easing returns to.
  if (CharacterJoint* joint = Joint.Get()) ConnectedAnchorDefault = joint->ConnectedAnchor();
}

void Ragdoll::Enable() {
  ActivateRagdollParts(true);
  // Leaving BlendToAnim also ends an unfinished blend, as OnAfterFrame acts in that state alone.
  _state = RagdollState::Ragdolled;
}

void Ragdoll::Disable() {
  GetUp();
}

void Ragdoll::OnStart() {
  if (Animator* animator = _animator.Get()) _hipsTransform = animator->GetBoneTransform(HumanBone::Hips);
  CollectHierarchy(Owner());
  // Has to follow the collection, since it walks the list of bodies just filled.
  ActivateRagdollParts(false);
}

// Both lists in hierarchy order, over the object and its active descendants; a body on the ragdoll's own
// object carries the whole character and is not one of its parts.
void Ragdoll::CollectHierarchy(SceneObject& object) {
  if (&object != &Owner()) {
    std::vector<Rigidbody*> bodies;
    object.GetComponents(bodies);
    for (Rigidbody* body : bodies) _rigids.emplace_back(*body);
  }
  _transforms.emplace_back(object);
  for (SceneObject* child : object.Children())
    if (child->ActiveInHierarchy()) CollectHierarchy(*child);
}

void Ragdoll::ActivateRagdollParts(bool activate) {
  for (size_t i = 0; i < _rigids.size(); ++i) {
    Rigidbody* body = _rigids[i].RigidBody.Get();
    if (!body) continue;
    if (Collider* collider = body->Owner().GetComponent<Collider>()) collider->SetTrigger(!activate);
    if (activate) {
      body->SetKinematic(false);
      StartRoutine(FixTransformAndEnableJoint(i));
    } else {
      body->SetKinematic(true);
    }
  }
}

// Runs across many frames, so it copies the saved limits and default anchor up front and resolves
// the joint handle again after each wait, ending quietly if the joint is gone.
Routine Ragdoll::FixTransformAndEnableJoint(size_t part) {
  const RigidComponent& rigid = _rigids[part];
  Handle<CharacterJoint> handle = rigid.Joint;
  CharacterJoint* joint = handle.Get();
  // A joint still being eased has its automatic anchor off: it is left to the routine already at it.
  if (!joint || !joint->AutoConfigureConnectedAnchor()) co_return;
  Rigidbody* connected = joint->ConnectedBody();
  if (!connected) co_return;

  const CharacterJointLimits saved = joint->Limits();
  const glm::vec3 towardsPart = joint->Owner().Position() - connected->Owner().Position();
  // The offset is a difference of two positions, so w = 0 keeps the matrix's translation out of
  // it.
  const glm::vec3 startAnchor = glm::vec3(connected->Owner().WorldToLocal() * glm::vec4(towardsPart, 0.0f));
  const glm::vec3 anchorDefault = rigid.ConnectedAnchorDefault;
  auto step = [&](CharacterJoint& j, float t) {
    j.SetConnectedAnchor(MathUtil::LerpClamped(startAnchor, anchorDefault, t));
    CharacterJointLimits limits;
    limits.highTwist = Eased(OpenLimit, saved.highTwist, t);
    limits.lowTwist = Eased(-OpenLimit, saved.lowTwist, t);
    limits.swing1 = Eased(OpenLimit, saved.swing1, t);
    limits.swing2 = Eased(OpenLimit, saved.swing2, t);
    j.SetLimits(limits);
  };

  // Besides allowing a manual anchor, this marks the joint as busy: a second activation during the
  // easing returns early and cannot save half-eased limits as the authored ones.
  joint->SetAutoConfigureConnectedAnchor(false);
  float t = 0.0f;
  step(*joint, t);
  co_await WaitForNextFrame{};
  for (;;) {
    joint = handle.Get();
    if (!joint) co_return;
    // Progress follows frame time: a 0.03 s frame adds about 0.1, so the easing takes around ten
    // such frames.
    t += GetWorld().Time().frameDeltaTime / JointEasingTime;
    if (t < 1.0f) {
      step(*joint, t);
      co_await WaitForNextFrame{};
      continue;
    }
    // The exact default anchor is held through one physics step before automatic anchoring and the
    // saved limits come back.
    joint->SetConnectedAnchor(anchorDefault);
    co_await WaitForPhysicsStep{};
    joint = handle.Get();
    if (!joint) co_return;
    joint->SetAutoConfigureConnectedAnchor(true);
    joint->SetLimits(saved);
    co_return;
  }
}

void Ragdoll::GetUp() {
  _ragdollingEndTime = GetWorld().Time().time;
  _state = RagdollState::BlendToAnim;
  // Clears what an earlier blend left. Hips standing at the origin still work, because the
  // remembered animated position is then zero too.
  _storedHipsPositionPrivAnim = glm::vec3(0.0f);
  _storedHipsPositionPrivBlend = glm::vec3(0.0f);
  if (SceneObject* hips = _hipsTransform.Get()) _storedHipsPosition = hips->Position();
  for (TransformComponent& t : _transforms) {
    SceneObject* transform = t.Transform.Get();
    if (!transform) continue;
    // Stored values stay fixed as the blend's starting pose, while the Priv values track what the
    // blend last wrote. They begin equal, so a bone counts as untouched until the animation moves
    // it.
    t.StoredRotation = t.PrivRotation = transform->LocalRotation();
    t.StoredPosition = t.PrivPosition = transform->LocalPosition();
  }
  ActivateRagdollParts(false);
}

void Ragdoll::OnAfterFrame(float) {
  if (_state != RagdollState::BlendToAnim) return;
  // The animation has posed the skeleton for this frame: pull it towards the pose the ragdoll left.
  const double now = GetWorld().Time().time;
  // w grows from 0 to 1 and b is the ragdoll's remaining share: 0.125 s after GetUp, w = 0.25 and
  // b = 0.75.
  const float w =
      MathUtil::Clamp01(static_cast<float>((now - _ragdollingEndTime) / RagdollToAnimationBlendTime));
  const float b = 1.0f - w;

  if (SceneObject* hips = _hipsTransform.Get()) {
    // Hips found away from the last blended position were moved by the animation, so that becomes
    // the new animated position. Otherwise the old one is kept, and the blend never feeds on its
    // own output.
    if (!MathUtil::Approximately(_storedHipsPositionPrivBlend, hips->Position()))
      _storedHipsPositionPrivAnim = hips->Position();
    _storedHipsPositionPrivBlend = MathUtil::LerpClamped(_storedHipsPositionPrivAnim, _storedHipsPosition, b);
    hips->SetPosition(_storedHipsPositionPrivBlend);
  }
  // A bone the animation has not rewritten since the blend last wrote it is left alone.
  for (TransformComponent& t : _transforms) {
    SceneObject* transform = t.Transform.Get();
    if (!transform) continue;
    if (!MathUtil::Approximately(t.PrivRotation, transform->LocalRotation())) {
      t.PrivRotation = MathUtil::Slerp(transform->LocalRotation(), t.StoredRotation, b);
      transform->SetLocalRotation(t.PrivRotation);
    }
    if (!MathUtil::Approximately(t.PrivPosition, transform->LocalPosition())) {
      t.PrivPosition = MathUtil::Slerp(transform->LocalPosition(), t.StoredPosition, b);
      transform->SetLocalPosition(t.PrivPosition);
    }
  }
  // Only an exact zero is below the smallest positive float, and b reaches it once w is clamped to
  // 1. The test follows the writes, so the last pass applies the animated pose in full.
  if (std::abs(b) < std::numeric_limits<float>::denorm_min()) _state = RagdollState::Animated;
}

void Ragdoll::Describe(TypeBuilder<Ragdoll>& type) {
  type.Field("_head", &Ragdoll::_head).Field("_animator", &Ragdoll::_animator);
}

}  // namespace skyrend
