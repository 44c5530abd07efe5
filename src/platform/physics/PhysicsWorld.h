#pragma once
// The rigid-body world of one engine world: colliders, bodies, character joints, trigger contacts and
// queries, identified by ids and knowing nothing of scene objects. The scene layer keeps it in step:
// before each step it writes moved objects' poses in (SetColliderPose, SetBodyPose), after it reads the
// bodies that moved (MovedBodies, BodyPose) and delivers TriggerContacts to behaviours.
//
// Colliders: a collider without a body is static. Attached to a body, a solid collider becomes part of the
// body's shape, and a trigger rides along with the body. A collider whose object has a scale component of
// (almost) zero is kept but collides with nothing, is never hit and touches no trigger until its scale grows
// again; the same holds for a disabled collider.
//
// Triggers: a trigger and another collider touch when their shapes overlap, their layers collide, they do not
// belong to the same body and at least one of the two is attached to a body (kinematic or not): a trigger on
// a static object never touches a static collider. Two triggers touch under the same rule and are reported
// once, the one with the lower id as `trigger`; the caller delivers every contact to both sides. Contacts are
// reported after each Step, sorted by (trigger, other), an Exit before an Enter of the same pair: Enter on
// the first step of an overlap, Stay on every step it lasts, Exit on the first step without it. Disabling or
// destroying a collider ends its overlaps at once; their exits come with the next step, marked with the side
// that is gone.
//
// Queries see the world as it is at the call (poses written since the last step included). Each reports one
// hit per collider (never per triangle or child shape), casts sorted by distance then collider id, overlaps
// by collider id. Distances are exact: they are computed from the shapes themselves, not from the physics
// engine's margin-inflated ones. A sphere cast reports colliders that already overlap its start sphere at
// distance 0 (normal = -direction); a ray never reports the convex collider its origin lies in. Triggers are
// hit unless the query says QueryTriggers::Ignore; disabled colliders never. Into-span forms allocate nothing
// once warm and keep the nearest hits that fit.
//
// Errors: a stale or unknown id is a MissingReferenceError, a bad argument (negative radius, non-finite
// pose, layer outside 0..31, zero direction) an ArgumentOutOfRangeError or ArgumentError naming it.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/physics/Aabb.h"
#include "platform/physics/BodyDesc.h"
#include "platform/physics/CastHit.h"
#include "platform/physics/CharacterJointDesc.h"
#include "platform/physics/ColliderDesc.h"
#include "platform/physics/PhysicsIds.h"
#include "platform/physics/PhysicsPose.h"
#include "platform/physics/TriggerContact.h"
#include "platform/scene/LayerBits.h"

namespace skyrend {

enum class QueryTriggers : std::uint8_t { Collide, Ignore };

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- World -------------------------------------------------------------------------------------------
  void SetGravity(glm::vec3 gravity);  // default (0, -9.81, 0)
  glm::vec3 Gravity() const;

  // Layers 0..31. Built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
  void SetLayerName(int layer, std::string_view name);
  const std::string& LayerName(int layer) const;
  int LayerFromName(std::string_view name) const;  // -1 when no layer has that name
  // Unknown names add nothing.
  LayerBits LayerMaskFromNames(std::span<const std::string_view> names) const;
  LayerBits LayerMaskFromNames(std::initializer_list<std::string_view> names) const;
  // Whether colliders of the two layers collide and touch triggers (symmetric; all pairs by default).
  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const;

  // One fixed step of dt seconds: honours move requests, applies drag, forces and gravity, simulates,
  // then gathers the bodies that moved and the trigger contacts.
  void Step(float dt);
  // Changes whenever what a query can see may have changed (a step, a collider or body made, removed,
  // placed, reshaped, enabled or moved to another layer): two casts with the same arguments and the same
  // version find the same hits.
  std::uint64_t QueryVersion() const;

  // --- Colliders ---------------------------------------------------------------------------------------
  ColliderId CreateCollider(const ColliderDesc& desc);
  void DestroyCollider(ColliderId id);
  bool IsValid(ColliderId id) const;

  // World pose and lossy scale of the collider's object. For a collider attached to a body this also fixes
  // where on the body it sits (relative to the body's current pose).
  void SetColliderPose(ColliderId id, glm::vec3 position, glm::quat rotation, glm::vec3 lossyScale);
  PhysicsPose ColliderPose(ColliderId id) const;  // the object's current world pose (follows its body)
  glm::vec3 ColliderScale(ColliderId id) const;
  void SetColliderShape(ColliderId id, const ColliderShapeDesc& shape);
  const ColliderShapeDesc& ColliderShapeOf(ColliderId id) const;
  void SetTrigger(ColliderId id, bool isTrigger);
  bool IsTrigger(ColliderId id) const;
  void SetEnabled(ColliderId id, bool enabled);
  bool IsEnabled(ColliderId id) const;
  void SetLayer(ColliderId id, int layer);
  int Layer(ColliderId id) const;
  void SetUserData(ColliderId id, std::uint64_t userData);
  std::uint64_t UserData(ColliderId id) const;
  // World bounds of the shape at its current pose (also for a disabled collider).
  Aabb WorldBounds(ColliderId id) const;
  // Attaches to a body (none = static again). The collider keeps its world pose.
  void AttachToBody(ColliderId collider, BodyId body);
  BodyId AttachedBody(ColliderId id) const;

  // --- Rigid bodies ------------------------------------------------------------------------------------
  BodyId CreateBody(const BodyDesc& desc);
  // Colliders attached to it become static where they are; joints on it are destroyed.
  void DestroyBody(BodyId id);
  bool IsValid(BodyId id) const;

  // The pose a scene object must take: after a move request, the requested pose; after a step, the
  // simulated one.
  PhysicsPose BodyPose(BodyId id) const;
  glm::vec3 BodyPosition(BodyId id) const;
  glm::quat BodyRotation(BodyId id) const;
  // Between the pose before and after the last step, when the body interpolates (its pose otherwise).
  PhysicsPose InterpolatedBodyPose(BodyId id, float alpha) const;
  // Teleports: the body is there at once, with no velocity from the jump; pending move requests are dropped.
  void SetBodyPose(BodyId id, glm::vec3 position, glm::quat rotation);
  void SetBodyPosition(BodyId id, glm::vec3 position);
  void SetBodyRotation(BodyId id, glm::quat rotation);
  // Move requests, honoured by the next step: a kinematic body is moved there by the step (and pushes
  // dynamic bodies out of its way); a dynamic body is set there at the start of the step.
  void MovePosition(BodyId id, glm::vec3 position);
  void MoveRotation(BodyId id, glm::quat rotation);

  glm::vec3 LinearVelocity(BodyId id) const;
  void SetLinearVelocity(BodyId id, glm::vec3 velocity);
  glm::vec3 AngularVelocity(BodyId id) const;  // radians per second, world axes
  void SetAngularVelocity(BodyId id, glm::vec3 velocity);
  // Ignored for kinematic bodies.
  void AddForce(BodyId id, glm::vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(BodyId id, glm::vec3 torque, ForceMode mode = ForceMode::Force);

  void SetKinematic(BodyId id, bool isKinematic);  // switching to dynamic starts at rest
  bool IsKinematic(BodyId id) const;
  void SetUseGravity(BodyId id, bool useGravity);
  bool UsesGravity(BodyId id) const;
  void SetMass(BodyId id, float mass);
  float Mass(BodyId id) const;
  void SetDrag(BodyId id, float drag);
  float Drag(BodyId id) const;
  void SetAngularDrag(BodyId id, float angularDrag);
  float AngularDrag(BodyId id) const;
  void SetCollisionDetection(BodyId id, CollisionDetection mode);
  CollisionDetection GetCollisionDetection(BodyId id) const;
  void SetInterpolate(BodyId id, bool interpolate);
  bool Interpolates(BodyId id) const;
  void SetConstraints(BodyId id, std::uint8_t constraints);
  std::uint8_t Constraints(BodyId id) const;
  // A disabled body leaves the simulation with its solid colliders; its joints rest until it is back.
  void SetBodyEnabled(BodyId id, bool enabled);
  bool IsBodyEnabled(BodyId id) const;
  bool IsSleeping(BodyId id) const;
  void WakeUp(BodyId id);

  // Bodies whose pose the last step changed, by id. Valid until the next Step.
  std::span<const BodyId> MovedBodies() const;
  // What the last step handed Bullet's narrow phase: pairs whose bounds overlap, and those of them that
  // touched (a contact point). For benchmarks that watch how crowding grows the work.
  struct PairCounts {
    int overlapping = 0;
    int touching = 0;
  };
  PairCounts Pairs() const;

  // --- Character joints --------------------------------------------------------------------------------
  // The pose of the two bodies at creation is the joint's rest pose: twist and swing are measured from it.
  JointId CreateCharacterJoint(const CharacterJointDesc& desc);
  void DestroyJoint(JointId id);
  bool IsValid(JointId id) const;
  void SetJointLimits(JointId id, const CharacterJointLimits& limits);
  const CharacterJointLimits& JointLimits(JointId id) const;
  // While the automatic connected anchor is on, the connected anchor follows the bodies whenever either is
  // teleported (SetBodyPose and friends), so that the joint holds them where they were put.
  void SetJointAutoConfigureConnectedAnchor(JointId id, bool on);
  bool JointAutoConfigureConnectedAnchor(JointId id) const;
  void SetJointConnectedAnchor(JointId id, glm::vec3 connectedAnchor);
  glm::vec3 JointConnectedAnchor(JointId id) const;
  void SetJointAnchor(JointId id, glm::vec3 anchor);
  glm::vec3 JointAnchor(JointId id) const;
  // New axes keep the rest pose: twist and swing are still measured from the pose at creation.
  void SetJointAxes(JointId id, glm::vec3 axis, glm::vec3 swingAxis);
  glm::vec3 JointAxis(JointId id) const;
  glm::vec3 JointSwingAxis(JointId id) const;
  void SetJointEnableCollision(JointId id, bool on);
  bool JointEnableCollision(JointId id) const;
  BodyId JointBody(JointId id) const;
  BodyId JointConnectedBody(JointId id) const;

  // --- Trigger contacts --------------------------------------------------------------------------------
  // The contacts of the last step (see the top of this file). Valid until the next Step.
  std::span<const TriggerContact> TriggerContacts() const;

  // --- Queries -----------------------------------------------------------------------------------------
  int SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance, LayerBits mask,
                    QueryTriggers triggers, std::span<CastHit> out) const;
  std::vector<CastHit> SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                                     LayerBits mask = DefaultQueryLayers,
                                     QueryTriggers triggers = QueryTriggers::Collide) const;
  std::optional<CastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                 LayerBits mask = DefaultQueryLayers,
                                 QueryTriggers triggers = QueryTriggers::Collide) const;
  int RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerBits mask,
                 QueryTriggers triggers, std::span<CastHit> out) const;
  std::vector<CastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                  LayerBits mask = DefaultQueryLayers,
                                  QueryTriggers triggers = QueryTriggers::Collide) const;
  int OverlapSphere(glm::vec3 center, float radius, LayerBits mask, QueryTriggers triggers,
                    std::span<ColliderId> out) const;
  std::vector<ColliderId> OverlapSphere(glm::vec3 center, float radius, LayerBits mask = AllLayers,
                                        QueryTriggers triggers = QueryTriggers::Collide) const;
  int OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation, LayerBits mask,
                 QueryTriggers triggers, std::span<ColliderId> out) const;
  std::vector<ColliderId> OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                                     LayerBits mask = AllLayers,
                                     QueryTriggers triggers = QueryTriggers::Collide) const;

  class Impl;

 private:
  std::unique_ptr<Impl> _impl;
};

}  // namespace skyrend
