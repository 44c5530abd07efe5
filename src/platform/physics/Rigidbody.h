#pragma once
// A body simulated by the physics world. It drives its object's transform after every step; a transform
// written by game code teleports it. Colliders on the object and its children (that have no nearer body)
// move with it. Its mass sits at the volume-weighted middle of its solid colliders (uniform density), not at
// its object's origin; every pose read or written here is still the object's.
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/physics/BodyDesc.h"
#include "platform/physics/PhysicsIds.h"
#include "platform/scene/Component.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Collider;
class PhysicsSystem;

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;
  SKYREND_COMPONENT_NAME(Rigidbody)

  float Mass() const { return _desc.mass; }
  void SetMass(float mass);
  bool IsKinematic() const { return _desc.isKinematic; }
  void SetKinematic(bool kinematic);
  bool UseGravity() const { return _desc.useGravity; }
  void SetUseGravity(bool use);
  CollisionDetection CollisionDetectionMode() const { return _desc.collisionDetection; }
  void SetCollisionDetectionMode(CollisionDetection mode);
  bool Interpolate() const { return _desc.interpolate; }
  void SetInterpolate(bool on);
  float Drag() const { return _desc.drag; }
  void SetDrag(float drag);
  float AngularDrag() const { return _desc.angularDrag; }
  void SetAngularDrag(float drag);
  std::uint8_t Constraints() const { return _desc.constraints; }
  void SetConstraints(std::uint8_t constraints);

  glm::vec3 Position() const;
  glm::quat Rotation() const;
  void SetPosition(const glm::vec3& p);  // teleport
  void SetRotation(const glm::quat& r);
  // Honoured in the next physics step; reading the pose afterwards already returns the requested pose.
  void MovePosition(const glm::vec3& p);
  void MoveRotation(const glm::quat& r);
  glm::vec3 Velocity() const;
  void SetVelocity(const glm::vec3& v);
  glm::vec3 AngularVelocity() const;
  void SetAngularVelocity(const glm::vec3& v);
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  bool IsSleeping() const;
  void WakeUp();

  BodyId PhysicsHandle() const { return _id; }
  // Makes the body now if it does not exist yet (colliders and joints that wake first need it); a body made
  // for a warmed copy (`inWorld` false) waits out of the simulation until this is enabled.
  BodyId EnsureBody(bool inWorld = true);

  static void Describe(TypeBuilder<Rigidbody>& type);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // A pooled copy warmed ahead: the body is made now, out of the simulation.
  void OnWarmed() override { EnsureBody(false); }

 private:
  friend class PhysicsSystem;
  friend class Collider;
  PhysicsSystem& System();
  void AttachColliders();
  void Release();

  BodyDesc _desc;
  BodyId _id;
  PhysicsSystem* _system = nullptr;
  std::vector<Handle<Collider>> _colliders;
  unsigned long long _syncedVersion = 0;
};

}  // namespace skyrend
