#pragma once
// A ball-and-socket joint with twist and swing limits between the object's body and a connected body (or
// the world), as a ragdoll needs.
//
// The joint is made when the component is enabled, and the pose of the two bodies then is its rest pose.
// Setters change the live joint in place and keep that rest pose, so a ragdoll can ease anchors and limits
// frame by frame; only a new connected body makes a new joint (its rest pose is the bodies' pose then).
// ConnectedAnchor() is the anchor the physics holds, also while it is computed automatically; switching the
// automatic anchor off keeps the computed one.
#include "platform/physics/CharacterJointDesc.h"
#include "platform/physics/PhysicsIds.h"
#include "platform/scene/Component.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class PhysicsSystem;
class PhysicsWorld;
class Rigidbody;

class CharacterJoint : public Component {
 public:
  ~CharacterJoint() override;
  SKYREND_COMPONENT_NAME(CharacterJoint)

  Rigidbody* ConnectedBody() const { return _connectedBody.Get(); }
  void SetConnectedBody(Rigidbody* body);
  const glm::vec3& Anchor() const { return _anchor; }
  void SetAnchor(const glm::vec3& a);
  glm::vec3 ConnectedAnchor() const;
  void SetConnectedAnchor(const glm::vec3& a);
  bool AutoConfigureConnectedAnchor() const { return _autoConfigureConnectedAnchor; }
  void SetAutoConfigureConnectedAnchor(bool on);
  const glm::vec3& Axis() const { return _axis; }
  void SetAxis(const glm::vec3& a);
  const glm::vec3& SwingAxis() const { return _swingAxis; }
  void SetSwingAxis(const glm::vec3& a);
  const CharacterJointLimits& Limits() const { return _limits; }
  void SetLimits(const CharacterJointLimits& limits);
  bool EnableCollision() const { return _enableCollision; }
  void SetEnableCollision(bool on);

  // None while there is no joint (disabled, or its body has gone).
  JointId PhysicsHandle() const { return LiveJoint() ? _id : JointId{}; }

  static void Describe(TypeBuilder<CharacterJoint>& type);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Rebuild();
  void Release();
  PhysicsWorld* LiveJoint() const;

  Handle<Rigidbody> _connectedBody;
  glm::vec3 _anchor{0.0f};
  glm::vec3 _connectedAnchor{0.0f};
  bool _autoConfigureConnectedAnchor = true;
  glm::vec3 _axis{1.0f, 0.0f, 0.0f};
  glm::vec3 _swingAxis{0.0f, 1.0f, 0.0f};
  CharacterJointLimits _limits;
  bool _enableCollision = false;
  JointId _id;
  PhysicsSystem* _system = nullptr;
};

}  // namespace skyrend
