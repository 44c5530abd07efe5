#pragma once
// A collision shape on a scene object. It follows the object's world pose and scale; with a Rigidbody on the
// object or a parent it moves with that body, otherwise it is static geometry.
#include "platform/physics/Aabb.h"
#include "platform/physics/ColliderDesc.h"
#include "platform/physics/PhysicsIds.h"
#include "platform/scene/Component.h"

namespace skyrend {

class PhysicsSystem;
class Rigidbody;
template <class T>
class TypeBuilder;

class Collider : public Component {
 public:
  ~Collider() override;
  SKYREND_COMPONENT_NAME(Collider)

  bool IsTrigger() const { return _isTrigger; }
  void SetTrigger(bool isTrigger);
  Rigidbody* AttachedRigidbody() const { return _body.Get(); }
  Aabb Bounds() const;
  ColliderId PhysicsHandle() const { return _id; }
  // The shape in the object's local space (before its scale), as the physics world gets it.
  ColliderShapeDesc ShapeDesc() const { return Shape(); }

  // The fields every collider kind has; the kinds are registered with Collider as their base.
  static void Describe(TypeBuilder<Collider>& type);

 protected:
  Collider() = default;
  // The shape in the object's local space (before its scale).
  virtual ColliderShapeDesc Shape() const = 0;
  // Subclasses call this when a shape setting changes at run time.
  void ShapeChanged();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // A pooled copy warmed ahead: the collider is made now, out of the simulation.
  void OnWarmed() override;

 private:
  friend class PhysicsSystem;
  friend class Rigidbody;
  void Release();
  // Makes the collider in the physics world, placed or (`placed` false) waiting to be enabled.
  void Create(bool placed);

  bool _isTrigger = false;
  ColliderId _id;
  Handle<Rigidbody> _body;
  PhysicsSystem* _system = nullptr;
  unsigned long long _syncedVersion = 0;
  int _syncedLayer = 0;
};

}  // namespace skyrend
