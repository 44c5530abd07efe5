/*
 * The physics world's public face, which forwards its calls to Impl. What it adds is the query
 * version: calls that can change what a query finds raise queryVersion before forwarding, so a
 * caller can tell whether hits it kept may still be read. A new setter that moves, reshapes, adds
 * or hides a collider has to raise it as well. Ray and sphere casts meet in Impl's Cast and
 * CastAll, and many getters read the description stored with the collider, body or joint.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/internal/BulletMath.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"

namespace skyrend {

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type, because the unique_ptr needs that to delete it.
PhysicsWorld::~PhysicsWorld() = default;

// --- World -----------------------------------------------------------------------------------------------
void PhysicsWorld::SetGravity(glm::vec3 gravity) {
  // Leaves the query version alone: new gravity moves nothing until the next Step, which raises
  // the version itself.
  _impl->SetGravity(gravity);
}
glm::vec3 PhysicsWorld::Gravity() const {
  return _impl->gravity;
}
void PhysicsWorld::SetLayerName(int layer, std::string_view name) {
  _impl->SetLayerName(layer, name);
}
const std::string& PhysicsWorld::LayerName(int layer) const {
  _impl->GetLayerCollision(layer, 0);  // validates the layer
  // Returns a reference to the stored name, so copy it if the old text is needed after a rename.
  return _impl->layerNames[layer];
}
int PhysicsWorld::LayerFromName(std::string_view name) const {
  return _impl->LayerFromName(name);
}
// Names that match no layer are skipped without an error. Names on layers 3 and 5 give 0x28 (8 +
// 32); an empty list, or one with no known name, gives 0, a mask that holds no layer.
LayerBits PhysicsWorld::LayerMaskFromNames(std::span<const std::string_view> names) const {
  LayerBits mask = 0;
  for (std::string_view name : names)
    if (int layer = _impl->LayerFromName(name); layer >= 0) mask |= LayerBit(layer);
  return mask;
}
LayerBits PhysicsWorld::LayerMaskFromNames(std::initializer_list<std::string_view> names) const {
  // The span points into the initializer list's array, which lives until the caller's full
  // expression ends, so it is valid throughout this call.
  return LayerMaskFromNames(std::span<const std::string_view>(names.begin(), names.size()));
}
void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  _impl->SetLayerCollision(a, b, collide);
}
bool PhysicsWorld::GetLayerCollision(int a, int b) const {
  return _impl->GetLayerCollision(a, b);
}
void PhysicsWorld::Step(float dt) {
  // Raised even if the step moves nothing: a new version means that results may differ, not that
  // they do.
  ++_impl->queryVersion;
  _impl->Step(dt);
}

// Meant to be compared for equality. It counts calls rather than differences, so setting the same
// layer twice raises it twice; PhysicsSystem compares poses and layers before calling for that
// reason.
std::uint64_t PhysicsWorld::QueryVersion() const {
  return _impl->queryVersion;
}

// --- Colliders -------------------------------------------------------------------------------------------
ColliderId PhysicsWorld::CreateCollider(const ColliderDesc& desc) {
  // The version goes up before the work is done, so it has changed even if the call below throws.
  ++_impl->queryVersion;
  return _impl->CreateCollider(desc);
}
void PhysicsWorld::DestroyCollider(ColliderId id) {
  ++_impl->queryVersion;
  _impl->DestroyCollider(id);
}
bool PhysicsWorld::IsValid(ColliderId id) const {
  return _impl->IsValid(id);
}
void PhysicsWorld::SetColliderPose(ColliderId id, glm::vec3 position, glm::quat rotation,
                                   glm::vec3 lossyScale) {
  // The scale travels with the pose because it affects the collider's size in the world; body
  // poses carry none.
  ++_impl->queryVersion;
  _impl->SetColliderPose(id, position, rotation, lossyScale);
}
PhysicsPose PhysicsWorld::ColliderPose(ColliderId id) const {
  return _impl->ColliderPose(id);
}
glm::vec3 PhysicsWorld::ColliderScale(ColliderId id) const {
  return _impl->Collider(id).scale;
}
void PhysicsWorld::SetColliderShape(ColliderId id, const ColliderShapeDesc& shape) {
  ++_impl->queryVersion;
  _impl->SetColliderShape(id, shape);
}
const ColliderShapeDesc& PhysicsWorld::ColliderShapeOf(ColliderId id) const {
  // A reference into the collider's stored record, so it should not be held across a shape change
  // or the collider's destruction.
  return _impl->Collider(id).desc;
}
void PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger) {
  // Counts as a query change because casts and overlaps take a QueryTriggers setting, under which
  // the same collider may be treated differently as a trigger.
  ++_impl->queryVersion;
  _impl->SetTrigger(id, isTrigger);
}
bool PhysicsWorld::IsTrigger(ColliderId id) const {
  return _impl->Collider(id).isTrigger;
}
void PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
  // Raises the version whether or not the flag differs from its present value.
  ++_impl->queryVersion;
  _impl->SetEnabled(id, enabled);
}
bool PhysicsWorld::IsEnabled(ColliderId id) const {
  return _impl->Collider(id).enabled;
}
void PhysicsWorld::SetLayer(ColliderId id, int layer) {
  // Queries filter by layer mask, so moving a collider from one layer to another can add it to a
  // result or remove it.
  ++_impl->queryVersion;
  _impl->SetLayer(id, layer);
}
int PhysicsWorld::Layer(ColliderId id) const {
  return _impl->Collider(id).layer;
}
void PhysicsWorld::SetUserData(ColliderId id, std::uint64_t userData) {
  // The value is not interpreted here, and changing it does not raise the query version, since it
  // has no part in what a query hits. PhysicsSystem reads it back to get from an id to its
  // component.
  _impl->Collider(id).userData = userData;
}
std::uint64_t PhysicsWorld::UserData(ColliderId id) const {
  return _impl->Collider(id).userData;
}
Aabb PhysicsWorld::WorldBounds(ColliderId id) const {
  return _impl->WorldBounds(id);
}
void PhysicsWorld::AttachToBody(ColliderId collider, BodyId body) {
  // Hits kept from before may be out of date once a collider follows another body, so this counts
  // as a change.
  ++_impl->queryVersion;
  _impl->AttachToBody(collider, body);
}
BodyId PhysicsWorld::AttachedBody(ColliderId id) const {
  return _impl->AttachedBody(id);
}

// --- Bodies ----------------------------------------------------------------------------------------------
BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
  ++_impl->queryVersion;
  return _impl->CreateBody(desc);
}
void PhysicsWorld::DestroyBody(BodyId id) {
  ++_impl->queryVersion;
  _impl->DestroyBody(id);
}
bool PhysicsWorld::IsValid(BodyId id) const {
  return _impl->IsValid(id);
}
PhysicsPose PhysicsWorld::BodyPose(BodyId id) const {
  return _impl->BodyPose(id);
}
glm::vec3 PhysicsWorld::BodyPosition(BodyId id) const {
  // Fetches the full pose and keeps half of it, as BodyRotation does; a caller that needs both
  // should call BodyPose once.
  return _impl->BodyPose(id).position;
}
glm::quat PhysicsWorld::BodyRotation(BodyId id) const {
  return _impl->BodyPose(id).rotation;
}
PhysicsPose PhysicsWorld::InterpolatedBodyPose(BodyId id, float alpha) const {
  return _impl->InterpolatedBodyPose(id, alpha);
}
void PhysicsWorld::SetBodyPose(BodyId id, glm::vec3 position, glm::quat rotation) {
  ++_impl->queryVersion;
  _impl->SetBodyPose(id, position, rotation);
}
void PhysicsWorld::SetBodyPosition(BodyId id, glm::vec3 position) {
  ++_impl->queryVersion;
  // Places the whole pose again with the rotation the body has now. Setting position and rotation
  // by two calls therefore places the body twice and raises the version by two, where SetBodyPose
  // does it in one.
  _impl->SetBodyPose(id, position, _impl->BodyPose(id).rotation);
}
void PhysicsWorld::SetBodyRotation(BodyId id, glm::quat rotation) {
  ++_impl->queryVersion;
  _impl->SetBodyPose(id, _impl->BodyPose(id).position, rotation);
}
void PhysicsWorld::MovePosition(BodyId id, glm::vec3 position) {
  // Goes to Impl's own MovePosition instead of SetBodyPose, so the two are not interchangeable,
  // yet both raise the query version.
  ++_impl->queryVersion;
  _impl->MovePosition(id, position);
}
void PhysicsWorld::MoveRotation(BodyId id, glm::quat rotation) {
  ++_impl->queryVersion;
  _impl->MoveRotation(id, rotation);
}
glm::vec3 PhysicsWorld::LinearVelocity(BodyId id) const {
  return _impl->LinearVelocity(id);
}
void PhysicsWorld::SetLinearVelocity(BodyId id, glm::vec3 velocity) {
  // Velocities, forces and torques do not raise the query version: they show in positions after a
  // Step, and Step raises it.
  _impl->SetLinearVelocity(id, velocity);
}
glm::vec3 PhysicsWorld::AngularVelocity(BodyId id) const {
  return _impl->AngularVelocity(id);
}
void PhysicsWorld::SetAngularVelocity(BodyId id, glm::vec3 velocity) {
  _impl->SetAngularVelocity(id, velocity);
}
void PhysicsWorld::AddForce(BodyId id, glm::vec3 force, ForceMode mode) {
  _impl->AddForce(id, force, mode);
}
void PhysicsWorld::AddTorque(BodyId id, glm::vec3 torque, ForceMode mode) {
  _impl->AddTorque(id, torque, mode);
}
void PhysicsWorld::SetKinematic(BodyId id, bool isKinematic) {
  // The same holds for the settings from here to the constraints: they alter how the body behaves
  // in later steps, not where its colliders are now.
  _impl->SetKinematic(id, isKinematic);
}
bool PhysicsWorld::IsKinematic(BodyId id) const {
  // Read from the stored description, as are gravity use, mass, drag and the other settings below,
  // so Impl's setters must keep desc up to date or these getters report old values.
  return _impl->Body(id).desc.isKinematic;
}
void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
  _impl->SetUseGravity(id, useGravity);
}
bool PhysicsWorld::UsesGravity(BodyId id) const {
  return _impl->Body(id).desc.useGravity;
}
void PhysicsWorld::SetMass(BodyId id, float mass) {
  _impl->SetMass(id, mass);
}
float PhysicsWorld::Mass(BodyId id) const {
  return _impl->Body(id).desc.mass;
}
void PhysicsWorld::SetDrag(BodyId id, float drag) {
  _impl->SetDrag(id, drag);
}
float PhysicsWorld::Drag(BodyId id) const {
  return _impl->Body(id).desc.drag;
}
void PhysicsWorld::SetAngularDrag(BodyId id, float angularDrag) {
  _impl->SetAngularDrag(id, angularDrag);
}
float PhysicsWorld::AngularDrag(BodyId id) const {
  return _impl->Body(id).desc.angularDrag;
}
void PhysicsWorld::SetCollisionDetection(BodyId id, CollisionDetection mode) {
  _impl->SetCollisionDetection(id, mode);
}
CollisionDetection PhysicsWorld::GetCollisionDetection(BodyId id) const {
  return _impl->Body(id).desc.collisionDetection;
}
void PhysicsWorld::SetInterpolate(BodyId id, bool interpolate) {
  _impl->SetInterpolate(id, interpolate);
}
bool PhysicsWorld::Interpolates(BodyId id) const {
  return _impl->Body(id).desc.interpolate;
}
void PhysicsWorld::SetConstraints(BodyId id, std::uint8_t constraints) {
  // A bit mask of frozen axes, passed whole. To freeze one more axis, read Constraints, add its
  // bit and set the result.
  _impl->SetConstraints(id, constraints);
}
std::uint8_t PhysicsWorld::Constraints(BodyId id) const {
  return _impl->Body(id).desc.constraints;
}
void PhysicsWorld::SetBodyEnabled(BodyId id, bool enabled) {
  // Unlike the mass, drag and constraint setters above, this one counts as a change for queries.
  ++_impl->queryVersion;
  _impl->SetBodyEnabled(id, enabled);
}
bool PhysicsWorld::IsBodyEnabled(BodyId id) const {
  return _impl->Body(id).desc.enabled;
}
bool PhysicsWorld::IsSleeping(BodyId id) const {
  return _impl->IsSleeping(id);
}
void PhysicsWorld::WakeUp(BodyId id) {
  _impl->WakeUp(id);
}
std::span<const BodyId> PhysicsWorld::MovedBodies() const {
  // A view of Impl's own list, not a copy, so read it before the next Step. WriteBackBodies
  // gathers its entries into a separate list before it moves any object.
  return _impl->MovedBodies();
}
PhysicsWorld::PairCounts PhysicsWorld::Pairs() const {
  return _impl->Pairs();
}

// --- Joints ----------------------------------------------------------------------------------------------
JointId PhysicsWorld::CreateCharacterJoint(const CharacterJointDesc& desc) {
  // None of the joint calls raises the query version; a joint acts on its bodies during Step,
  // which does.
  return _impl->CreateCharacterJoint(desc);
}
void PhysicsWorld::DestroyJoint(JointId id) {
  _impl->DestroyJoint(id);
}
bool PhysicsWorld::IsValid(JointId id) const {
  return _impl->IsValid(id);
}
void PhysicsWorld::SetJointLimits(JointId id, const CharacterJointLimits& limits) {
  _impl->SetJointLimits(id, limits);
}
const CharacterJointLimits& PhysicsWorld::JointLimits(JointId id) const {
  // A reference to the stored limits: copy them before changing a few values and passing them to
  // SetJointLimits.
  return _impl->Joint(id).desc.limits;
}
void PhysicsWorld::SetJointAutoConfigureConnectedAnchor(JointId id, bool on) {
  _impl->SetJointAutoConfigure(id, on);
}
bool PhysicsWorld::JointAutoConfigureConnectedAnchor(JointId id) const {
  // The joint getters report what is stored in the joint's description, so they show the settings
  // and not the joint's present state in the simulation.
  return _impl->Joint(id).desc.autoConfigureConnectedAnchor;
}
void PhysicsWorld::SetJointConnectedAnchor(JointId id, glm::vec3 connectedAnchor) {
  _impl->SetJointConnectedAnchor(id, connectedAnchor);
}
glm::vec3 PhysicsWorld::JointConnectedAnchor(JointId id) const {
  return _impl->Joint(id).desc.connectedAnchor;
}
void PhysicsWorld::SetJointAnchor(JointId id, glm::vec3 anchor) {
  _impl->SetJointAnchor(id, anchor);
}
glm::vec3 PhysicsWorld::JointAnchor(JointId id) const {
  return _impl->Joint(id).desc.anchor;
}
void PhysicsWorld::SetJointAxes(JointId id, glm::vec3 axis, glm::vec3 swingAxis) {
  // Both axes go in together, so changing one means passing the other again, for example from
  // JointAxis or JointSwingAxis.
  _impl->SetJointAxes(id, axis, swingAxis);
}
glm::vec3 PhysicsWorld::JointAxis(JointId id) const {
  return _impl->Joint(id).desc.axis;
}
glm::vec3 PhysicsWorld::JointSwingAxis(JointId id) const {
  return _impl->Joint(id).desc.swingAxis;
}
void PhysicsWorld::SetJointEnableCollision(JointId id, bool on) {
  _impl->SetJointEnableCollision(id, on);
}
bool PhysicsWorld::JointEnableCollision(JointId id) const {
  return _impl->Joint(id).desc.enableCollision;
}
BodyId PhysicsWorld::JointBody(JointId id) const {
  return _impl->Joint(id).desc.body;
}
BodyId PhysicsWorld::JointConnectedBody(JointId id) const {
  return _impl->Joint(id).desc.connectedBody;
}

// --- Triggers and queries --------------------------------------------------------------------------------
std::span<const TriggerContact> PhysicsWorld::TriggerContacts() const {
  // A view of Impl's list. DispatchTriggers copies it before calling behaviours, because their
  // callbacks may change the world while the contacts are being read.
  return _impl->TriggerContacts();
}

int PhysicsWorld::SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                                LayerBits mask, QueryTriggers triggers, std::span<CastHit> out) const {
  // The false marks a sphere cast and the ray forms pass true, so a sphere of radius 0 still goes
  // in as a sphere. Hits are written to out and the count is returned.
  return _impl->Cast(origin, radius, direction, maxDistance, mask, triggers, false, out);
}
std::vector<CastHit> PhysicsWorld::SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                                 float maxDistance, LayerBits mask,
                                                 QueryTriggers triggers) const {
  // Same arguments as Cast without a buffer: the hits come back in a new vector, so the caller's
  // space sets no limit on them.
  return _impl->CastAll(origin, radius, direction, maxDistance, mask, triggers, false);
}
std::optional<CastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                             LayerBits mask, QueryTriggers triggers) const {
  CastHit hit;
  // Gives Cast a buffer of one, so the answer is whichever hit Cast puts first. A count of 0 means
  // a miss and becomes nullopt; hit is not read in that case.
  if (_impl->Cast(origin, 0.0f, direction, maxDistance, mask, triggers, true, std::span<CastHit>(&hit, 1)) ==
      0)
    return std::nullopt;
  return hit;
}
int PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerBits mask,
                             QueryTriggers triggers, std::span<CastHit> out) const {
  // A ray is passed as radius 0 with the ray flag set; the rest of the path is the same as for
  // spheres.
  return _impl->Cast(origin, 0.0f, direction, maxDistance, mask, triggers, true, out);
}
std::vector<CastHit> PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                              LayerBits mask, QueryTriggers triggers) const {
  return _impl->CastAll(origin, 0.0f, direction, maxDistance, mask, triggers, true);
}
int PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, LayerBits mask, QueryTriggers triggers,
                                std::span<ColliderId> out) const {
  return _impl->OverlapSphere(center, radius, mask, triggers, out);
}
std::vector<ColliderId> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, LayerBits mask,
                                                    QueryTriggers triggers) const {
  // Runs the query with an empty buffer and ignores the count, then takes the hits from
  // LastOverlaps. This depends on Impl recording what it found even when the caller gave it no
  // room.
  _impl->OverlapSphere(center, radius, mask, triggers, {});
  const auto all = _impl->LastOverlaps();
  // Copied because the list belongs to Impl and the next overlap query may replace it. Although
  // these methods are const, they share that list, so overlap queries on one world must not run at
  // the same time.
  return std::vector<ColliderId>(all.begin(), all.end());
}
int PhysicsWorld::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation, LayerBits mask,
                             QueryTriggers triggers, std::span<ColliderId> out) const {
  // The buffer form returns the count and leaves the ids in out; PhysicsSystem uses it with its
  // scratch buffer to avoid the vector that the other form builds.
  return _impl->OverlapBox(center, halfExtents, rotation, mask, triggers, out);
}
std::vector<ColliderId> PhysicsWorld::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                                                 LayerBits mask, QueryTriggers triggers) const {
  // Works as in OverlapSphere: an empty buffer first, then a copy of the recorded list, with no
  // other overlap query allowed in between.
  _impl->OverlapBox(center, halfExtents, rotation, mask, triggers, {});
  const auto all = _impl->LastOverlaps();
  return std::vector<ColliderId>(all.begin(), all.end());
}

}  // namespace skyrend
