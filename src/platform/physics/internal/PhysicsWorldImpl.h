#pragma once
// The physics world behind PhysicsWorld's pimpl. One Bullet dynamics world; colliders, bodies and joints live
// in slot vectors indexed by their ids. The work is spread over a few sources: PhysicsWorldImpl.cpp (world,
// layers, step), PhysicsColliders.cpp, PhysicsBodies.cpp, PhysicsJoints.cpp, PhysicsTriggers.cpp and
// PhysicsQueries.cpp.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/BodyRecord.h"
#include "platform/physics/internal/ColliderRecord.h"
#include "platform/physics/internal/JointRecord.h"
#include "platform/physics/internal/ShapeQueries.h"
#include "platform/physics/internal/TriggerTracker.h"

namespace skyrend {

class PhysicsWorld::Impl {
 public:
  Impl();
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // --- World (PhysicsWorldImpl.cpp)
  void SetGravity(glm::vec3 gravity);
  void SetLayerName(int layer, std::string_view name);
  int LayerFromName(std::string_view name) const;
  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const { return (_collideMask[Layer(a)] & LayerBit(Layer(b))) != 0; }
  void Step(float dt);

  // --- Colliders (PhysicsColliders.cpp)
  ColliderId CreateCollider(const ColliderDesc& desc);
  void DestroyCollider(ColliderId id);
  bool IsValid(ColliderId id) const;
  physics::ColliderRecord& Collider(ColliderId id);
  const physics::ColliderRecord& Collider(ColliderId id) const;
  void SetColliderPose(ColliderId id, glm::vec3 position, glm::quat rotation, glm::vec3 scale);
  PhysicsPose ColliderPose(ColliderId id) const;
  void SetColliderShape(ColliderId id, const ColliderShapeDesc& shape);
  void SetTrigger(ColliderId id, bool isTrigger);
  void SetEnabled(ColliderId id, bool enabled);
  void SetLayer(ColliderId id, int layer);
  Aabb WorldBounds(ColliderId id) const;
  void AttachToBody(ColliderId collider, BodyId body);
  BodyId AttachedBody(ColliderId id) const;

  // --- Bodies (PhysicsBodies.cpp)
  BodyId CreateBody(const BodyDesc& desc);
  void DestroyBody(BodyId id);
  bool IsValid(BodyId id) const;
  physics::BodyRecord& Body(BodyId id);
  const physics::BodyRecord& Body(BodyId id) const;
  PhysicsPose BodyPose(BodyId id) const;
  PhysicsPose InterpolatedBodyPose(BodyId id, float alpha) const;
  void SetBodyPose(BodyId id, glm::vec3 position, glm::quat rotation);
  void MovePosition(BodyId id, glm::vec3 position);
  void MoveRotation(BodyId id, glm::quat rotation);
  glm::vec3 LinearVelocity(BodyId id) const;
  void SetLinearVelocity(BodyId id, glm::vec3 velocity);
  glm::vec3 AngularVelocity(BodyId id) const;
  void SetAngularVelocity(BodyId id, glm::vec3 velocity);
  void AddForce(BodyId id, glm::vec3 force, ForceMode mode);
  void AddTorque(BodyId id, glm::vec3 torque, ForceMode mode);
  void SetKinematic(BodyId id, bool isKinematic);
  void SetUseGravity(BodyId id, bool useGravity);
  void SetMass(BodyId id, float mass);
  void SetDrag(BodyId id, float drag);
  void SetAngularDrag(BodyId id, float angularDrag);
  void SetCollisionDetection(BodyId id, CollisionDetection mode);
  void SetInterpolate(BodyId id, bool interpolate);
  void SetConstraints(BodyId id, std::uint8_t constraints);
  void SetBodyEnabled(BodyId id, bool enabled);
  bool IsSleeping(BodyId id) const;
  void WakeUp(BodyId id);
  std::span<const BodyId> MovedBodies() const { return _moved; }
  PhysicsWorld::PairCounts Pairs() const {
    PhysicsWorld::PairCounts counts;
    counts.overlapping = _broadphase.getOverlappingPairCache()->getNumOverlappingPairs();
    for (int i = 0; i < _dispatcher.getNumManifolds(); ++i)
      if (_dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0) ++counts.touching;
    return counts;
  }

  // --- Joints (PhysicsJoints.cpp)
  JointId CreateCharacterJoint(const CharacterJointDesc& desc);
  void DestroyJoint(JointId id);
  bool IsValid(JointId id) const;
  physics::JointRecord& Joint(JointId id);
  const physics::JointRecord& Joint(JointId id) const;
  void SetJointLimits(JointId id, const CharacterJointLimits& limits);
  void SetJointAutoConfigure(JointId id, bool on);
  void SetJointConnectedAnchor(JointId id, glm::vec3 anchor);
  void SetJointAnchor(JointId id, glm::vec3 anchor);
  void SetJointAxes(JointId id, glm::vec3 axis, glm::vec3 swingAxis);
  void SetJointEnableCollision(JointId id, bool on);

  // --- Triggers (PhysicsTriggers.cpp)
  std::span<const TriggerContact> TriggerContacts() const { return _triggers.Contacts(); }

  // --- Queries (PhysicsQueries.cpp)
  int Cast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance, LayerBits mask,
           QueryTriggers triggers, bool isRay, std::span<CastHit> out);
  std::vector<CastHit> CastAll(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                               LayerBits mask, QueryTriggers triggers, bool isRay);
  int OverlapSphere(glm::vec3 center, float radius, LayerBits mask, QueryTriggers triggers,
                    std::span<ColliderId> out);
  int OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation, LayerBits mask,
                 QueryTriggers triggers, std::span<ColliderId> out);
  std::span<const ColliderId> LastOverlaps() const { return _overlaps; }

  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  // PhysicsWorld::QueryVersion; the wrapper moves it on with every change a query could see.
  std::uint64_t queryVersion = 0;
  std::array<std::string, PhysicsLayerCount> layerNames;

  // A query on layers that hold at most this many placed colliders looks at them one by one instead of
  // walking the broadphase trees: the helicopter's one layer stays as cheap to search however crowded the
  // others grow.
  static constexpr std::size_t SparseLayerLimit = 16;

  // Whether a broadphase object holds a collider that a query on `mask` admits (the tree walk's filter).
  bool AdmitsAny(const btCollisionObject* object, LayerBits mask, QueryTriggers triggers) const;

 private:
  // Only pairs that involve a dynamic body go to Bullet's narrow phase: static and kinematic objects never
  // need contacts between themselves, and triggers are ours (their filter group is empty).
  struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  };

  static int Layer(int layer);  // validated
  ColliderId IdOf(std::uint32_t slot) const { return {slot, _colliders[slot].generation}; }
  BodyId BodyIdOf(std::uint32_t slot) const {
    return slot == physics::NoSlot ? BodyId{} : BodyId{slot, _bodies[slot].generation};
  }

  // Collider placement (PhysicsColliders.cpp).
  btTransform ObjectWorld(const physics::ColliderRecord& c) const;
  btTransform ShapeWorld(const physics::ColliderRecord& c) const {
    return physics::Shifted(ObjectWorld(c), physics::ToBt(c.scaled.offset));
  }
  physics::PlacedShape Placed(const physics::ColliderRecord& c) const;
  void RebuildShape(physics::ColliderRecord& c);
  void Place(std::uint32_t slot);
  void Unplace(std::uint32_t slot);
  void RefreshStaticFilters();
  // Wakes the sleeping dynamic bodies whose bounds meet [lo, hi]: what held them may have gone.
  void WakeAround(const btVector3& lo, const btVector3& hi);
  void Detach(std::uint32_t slot);

  // Body placement (PhysicsBodies.cpp).
  // Between the object's pose and Bullet's, which sits at the body's centre of mass.
  static btTransform ObjectFrame(const physics::BodyRecord& b, const btTransform& massFrame) {
    return physics::Shifted(massFrame, -b.centre);
  }
  static btTransform ObjectFrame(const physics::BodyRecord& b) {
    return ObjectFrame(b, b.body->getWorldTransform());
  }
  static btTransform MassFrame(const physics::BodyRecord& b, const btTransform& objectFrame) {
    return objectFrame * btTransform(btQuaternion::getIdentity(), b.centre);
  }
  // A solid child's transform inside the compound, whose origin is the centre of mass.
  btTransform ChildTransform(const physics::BodyRecord& b, const physics::ColliderRecord& c) const {
    return btTransform(btQuaternion::getIdentity(), -b.centre) * c.objectPose * c.ShapeOffset();
  }
  // Puts the centre of mass at the volume-weighted centre of the solid children, keeping the object's pose.
  void UpdateCentreOfMass(std::uint32_t bodySlot);
  void AddChild(std::uint32_t bodySlot, std::uint32_t colliderSlot);
  void RemoveChild(std::uint32_t bodySlot, std::uint32_t colliderSlot);
  void AddBodyToWorld(std::uint32_t slot);
  void RemoveBodyFromWorld(std::uint32_t slot);
  void ApplyMassProps(physics::BodyRecord& b);
  void ApplyCcd(physics::BodyRecord& b);
  void ApplyFactors(physics::BodyRecord& b);
  void SyncAttachedTriggers(const physics::BodyRecord& b);
  void ApplyMoveRequests(physics::BodyRecord& b);
  void ClampFastMotion(std::uint32_t slot);
  void Teleported(std::uint32_t slot);

  // Joints (PhysicsJoints.cpp).
  void ApplyJointFrames(physics::JointRecord& j);
  void AutoConfigure(physics::JointRecord& j);
  void SyncJoint(std::uint32_t slot);
  void RemoveJointFromWorld(std::uint32_t slot);

  // Triggers (PhysicsTriggers.cpp).
  void UpdateTriggers();
  void ConsiderTriggerPair(std::uint32_t triggerSlot, std::uint32_t otherSlot);

  // Queries (PhysicsQueries.cpp).
  // The collision objects whose broadphase box meets [lo, hi], into _candidates.
  void GatherCandidates(const btVector3& lo, const btVector3& hi);
  // The same, keeping only the objects with a collider the query admits: a masked query skips the rest as
  // the tree is walked, so they are never stored, bounded or sorted.
  void GatherCandidates(const btVector3& lo, const btVector3& hi, LayerBits mask, QueryTriggers triggers);
  // The placed colliders of the mask's layers, when they are few (SparseLayerLimit); otherwise false.
  bool FewOnLayers(LayerBits mask) const;
  // The broadphase objects of the mask's placed colliders that the query admits, each once, into
  // _candidates; with a box, only those whose bounds meet it.
  void GatherOnLayers(LayerBits mask, QueryTriggers triggers, const btVector3* lo, const btVector3* hi);
  // The layers of what each broadphase tree (Bullet's moving and resting sets) holds, worked out again
  // when the query version has moved: a masked query skips a tree with none of its layers, so rays after
  // walls and ground never walk the tree of the moving monsters.
  const std::array<LayerBits, 2>& TreeLayers();
  void AddPlaced(std::uint32_t slot);
  void RemovePlaced(std::uint32_t slot);
  template <class F>
  void ForEachCollider(const btCollisionObject* object, F f) const;
  bool Admits(const physics::ColliderRecord& c, LayerBits mask, QueryTriggers triggers) const {
    return (mask & LayerBit(c.layer)) != 0 && (triggers == QueryTriggers::Collide || !c.isTrigger);
  }
  int CopyOverlaps(std::span<ColliderId> out);

  // Declared first: Bullet's objects must outlive every record that points into them, and the records must be
  // out of the world before it goes (the destructor sees to that).
  btDefaultCollisionConfiguration _configuration;
  btCollisionDispatcher _dispatcher{&_configuration};
  btDbvtBroadphase _broadphase;
  btSequentialImpulseConstraintSolver _solver;
  btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
  PairFilter _pairFilter;

  std::array<LayerBits, PhysicsLayerCount> _collideMask;
  std::vector<physics::ColliderRecord> _colliders;
  std::vector<std::uint32_t> _freeColliders;
  std::vector<physics::BodyRecord> _bodies;
  std::vector<std::uint32_t> _freeBodies;
  std::vector<physics::JointRecord> _joints;
  std::vector<std::uint32_t> _freeJoints;
  physics::TriggerTracker _triggers;
  std::vector<BodyId> _moved;
  float _lastStep = 0.02f;

  // Scratch space kept between calls so that steady-state queries allocate nothing.
  btAlignedObjectArray<const btDbvtNode*> _treeStack;
  std::vector<const btCollisionObject*> _candidates;
  // A cast's candidates, nearest possible first: the least distance at which each can be hit, and its index.
  std::vector<std::uint64_t> _castOrder;
  std::vector<CastHit> _hits;
  std::vector<ColliderId> _overlaps;
  // Placed colliders (in the broadphase, on their own or as a body's child) by layer, as slots.
  std::array<std::vector<std::uint32_t>, PhysicsLayerCount> _placedByLayer;
  std::array<LayerBits, 2> _treeLayers{};
  std::uint64_t _treeLayersVersion = ~std::uint64_t{0};
};

inline bool PhysicsWorld::Impl::AdmitsAny(const btCollisionObject* object, LayerBits mask,
                                          QueryTriggers triggers) const {
  bool admitted = false;
  ForEachCollider(
      object, [&](std::uint32_t slot) { admitted = admitted || Admits(_colliders[slot], mask, triggers); });
  return admitted;
}

// The colliders a broadphase object stands for: itself, or every solid child of a body.
template <class F>
void PhysicsWorld::Impl::ForEachCollider(const btCollisionObject* object, F f) const {
  const auto slot = static_cast<std::uint32_t>(object->getUserIndex());
  if (object->getUserIndex2() == static_cast<int>(physics::ObjectKind::Collider)) {
    f(slot);
  } else {
    for (std::uint32_t child : _bodies[slot].children) f(child);
  }
}

}  // namespace skyrend
