/*
 * Bridges scene objects and the physics world. Three stage hooks drive it: one pushes changed
 * transforms in, one steps the simulation and writes moved bodies back to their objects, and one
 * turns trigger contacts into behaviour calls. The sync and the write-back share the components'
 * _syncedVersion, which tells whether the physics world already has an object's pose. Queries run
 * the sync first, then turn the physics world's ids back into components through slot-indexed
 * tables or the object registry.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <bit>

#include "platform/content/LayerTable.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"

namespace skyrend {

// The inner loop starts at a, so a pair is set once and a layer is also paired with itself. Three
// layers would give 00, 01, 02, 11, 12 and 22: six calls instead of nine. This relies on a pair
// meaning the same in either order.
void PhysicsSystem::UseLayers(const LayerTable& layers) {
  for (int a = 0; a < LayerTable::Count; ++a) {
    _physics.SetLayerName(a, layers.NameOf(a));
    for (int b = a; b < LayerTable::Count; ++b) _physics.SetLayerCollision(a, b, layers.Collides(a, b));
  }
}

// The hooks hold a raw this, so the system must stay alive at the same address for as long as the
// world may run them.
PhysicsSystem::PhysicsSystem(World& world) : _world(world) {
  _world.AddStageHook(FrameStage::PhysicsSync, [this](float) { SyncTransforms(); });
  _world.AddStageHook(FrameStage::PhysicsSimulate, [this](float dt) { Step(dt); });
  _world.AddStageHook(FrameStage::PhysicsContacts, [this](float) { DispatchTriggers(); });
}

PhysicsSystem::~PhysicsSystem() = default;

// Packs the component's own object id, not its physics handle: index in the high 32 bits,
// generation in the low 32. Index 5, generation 2 becomes 0x0000000500000002. The index is widened
// before the shift, or its bits would be lost. With the index on top, sorting by user data sorts
// by object slot first.
std::uint64_t PhysicsSystem::UserDataOf(const Collider& c) {
  return (static_cast<std::uint64_t>(c.Id().index) << 32) | c.Id().generation;
}

// Undoes UserDataOf; the second cast drops the high half and leaves the generation. The
// dynamic_cast passes a null from the registry through and also gives null for an object that is
// not a collider, so callers must test the result.
Collider* PhysicsSystem::ColliderFrom(std::uint64_t userData) const {
  const ObjectId id{static_cast<std::uint32_t>(userData >> 32), static_cast<std::uint32_t>(userData)};
  return dynamic_cast<Collider*>(_world.Registry().Find(id));
}

// Grows the table to reach the slot: index 7 with three entries resizes it to eight, and the gaps
// stay null. The id must be a real one, since its index is used directly.
void PhysicsSystem::RegisterBody(BodyId id, Rigidbody& body) {
  if (_bodies.size() <= id.index) _bodies.resize(id.index + 1, nullptr);
  _bodies[id.index] = &body;
}

// Goes by slot index without looking at the generation, so call it before the slot is registered
// for a newer body, or that body's entry is cleared. An index past the table is ignored.
void PhysicsSystem::UnregisterBody(BodyId id) {
  if (id.index < _bodies.size()) _bodies[id.index] = nullptr;
}

// Finds or creates the entry for an object. The reference points into _parts, which a later call
// may reallocate, so use it at once and do not keep it.
PhysicsSystem::ObjectParts& PhysicsSystem::PartsFor(const SceneObject& o) {
  const ObjectId id = o.Id();
  if (_parts.size() <= id.index) _parts.resize(id.index + 1);
  ObjectParts& parts = _parts[id.index];
  if (parts.object != id) {
    // The slot's previous object is gone, and its parts left with it.
    parts.object = id;
    parts.bodies.clear();
    parts.colliders.clear();
  }
  return parts;
}

// The lookup that creates nothing. Comparing the full id keeps a new object in a reused slot from
// seeing its predecessor's parts; null means that nothing was tracked for this object.
PhysicsSystem::ObjectParts* PhysicsSystem::PartsOf(const SceneObject& o) {
  const ObjectId id = o.Id();
  if (id.index >= _parts.size() || _parts[id.index].object != id) return nullptr;
  return &_parts[id.index];
}

// Duplicates are not checked for, so a body should be tracked once; a second entry would stay in
// the list until UntrackPart, which removes all copies.
void PhysicsSystem::TrackPart(Rigidbody& body) {
  PartsFor(body.Owner()).bodies.push_back(&body);
}

void PhysicsSystem::UntrackPart(Rigidbody& body) {
  if (ObjectParts* parts = PartsOf(body.Owner())) std::erase(parts->bodies, &body);
}

// The collider must already have its physics handle, because the handle's index picks its slot in
// _collidersByIndex.
void PhysicsSystem::TrackPart(Collider& collider) {
  PartsFor(collider.Owner()).colliders.push_back(&collider);
  const std::uint32_t index = collider.PhysicsHandle().index;
  if (_collidersByIndex.size() <= index) _collidersByIndex.resize(index + 1, nullptr);
  _collidersByIndex[index] = &collider;
}

// Call this while the collider still has the handle it was tracked with; after that its slot can
// no longer be found.
void PhysicsSystem::UntrackPart(Collider& collider) {
  if (ObjectParts* parts = PartsOf(collider.Owner())) std::erase(parts->colliders, &collider);
  const std::uint32_t index = collider.PhysicsHandle().index;
  // The slot is cleared only if it still points at this collider, so an entry that a newer
  // collider has taken over survives.
  if (index < _collidersByIndex.size() && _collidersByIndex[index] == &collider)
    _collidersByIndex[index] = nullptr;
}

// Rejects stale ids by comparing the whole handle: an id with index 4, generation 1 gives null
// once the collider in slot 4 has generation 2.
Collider* PhysicsSystem::ColliderAt(ColliderId id) const {
  if (id.index >= _collidersByIndex.size()) return nullptr;
  Collider* c = _collidersByIndex[id.index];
  return c && c->PhysicsHandle() == id ? c : nullptr;
}

void PhysicsSystem::SyncTransforms() {
  _world.TakeTrackedChanges(_changed);
  for (SceneObject* o : _changed) {
    const ObjectParts* parts = PartsOf(*o);
    if (!parts) continue;
    // A part whose _syncedVersion equals this is already placed, either by an earlier sync or by
    // WriteBackBodies. Without the check, a pose the simulation has just produced would be pushed
    // back into it as if a script had moved the object.
    const unsigned long long version = o->PoseVersion();
    // The body first: colliders attached to it are placed relative to it.
    for (Rigidbody* rb : parts->bodies)
      if (rb->_syncedVersion != version) {
        _physics.SetBodyPose(rb->_id, o->Position(), o->Rotation());
        rb->_syncedVersion = version;
      }
    for (Collider* c : parts->colliders) {
      if (c->_syncedVersion != version) {
        _physics.SetColliderPose(c->_id, o->Position(), o->Rotation(), o->LossyScale());
        c->_syncedVersion = version;
      }
      // The layer is compared on its own, so a plain move does not reach SetLayer and a layer
      // change does not depend on the pose version. Skipping needless calls matters because
      // SetLayer raises the query version, which makes callers drop the hits they kept.
      if (c->_syncedLayer != o->Layer()) {
        _physics.SetLayer(c->_id, o->Layer());
        c->_syncedLayer = o->Layer();
      }
    }
  }
}

void PhysicsSystem::Step(float dt) {
  SyncTransforms();  // OnPhysicsStep may have moved things
  _physics.Step(dt);
  // Has to follow the step, since it reads the bodies that the step moved and their new poses.
  WriteBackBodies();
}

namespace {
// Counts the parents above an object: a root gives 0, its child 1, a grandchild 2. WriteBackBodies
// stores the result per body, so the walk is not repeated for the comparisons of the sort.
int HierarchyDepth(const SceneObject& o) {
  int depth = 0;
  for (const SceneObject* p = o.Parent(); p; p = p->Parent()) ++depth;
  return depth;
}
}  // namespace

void PhysicsSystem::WriteBackBodies() {
  // Parents first: writing a parent moves its children's transforms, so a body under another body is
  // written after it, never written and then carried off. Ties go by creation, never by body slot.
  _writeBack.clear();
  // Bodies with no registered component are passed over, such as ones created straight through
  // Physics().
  for (BodyId id : _physics.MovedBodies()) {
    if (id.index >= _bodies.size()) continue;
    if (Rigidbody* rb = _bodies[id.index]) _writeBack.push_back({HierarchyDepth(rb->Owner()), rb, id});
  }
  // A body at depth 0 that was created ninth goes before one at depth 1 that was created second;
  // creation order decides between equal depths.
  std::sort(_writeBack.begin(), _writeBack.end(), [](const WriteBack& a, const WriteBack& b) {
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.body->CreationOrder() < b.body->CreationOrder();
  });
  for (const WriteBack& w : _writeBack) {
    Rigidbody* rb = w.body;
    const BodyId id = w.id;
    SceneObject& o = rb->Owner();
    const PhysicsPose pose = _physics.BodyPose(id);
    o.SetPositionAndRotation(pose.position, pose.rotation);
    // Read after the pose is written, so it is the version of that very pose and the next sync
    // leaves the body alone. The attached colliders below take the version of their own owners,
    // which may be children of this object.
    rb->_syncedVersion = o.PoseVersion();
    // The colliders moved with the body inside the physics world already.
    for (auto& h : rb->_colliders)
      if (Collider* c = h.Get()) c->_syncedVersion = c->Owner().PoseVersion();
  }
}

// Accepts null. A destroy request can be on the component or on its object, and either one rules
// the collider out. Enter and stay calls need this test; exit calls do not.
bool PhysicsSystem::Usable(const Collider* c) const {
  return c && c->IsActiveAndEnabled() && !c->IsDestroyRequested() && !c->Owner().IsDestroyRequested();
}

// Calls the behaviours on the receiver's object and, if its rigidbody sits on another object, on
// that one too. A collider on a child of the body's object thus reaches both, while a collider
// beside its body is not served twice.
void PhysicsSystem::Deliver(Collider& receiver, Collider& other, TriggerPhase phase) {
  SceneObject* targets[2] = {&receiver.Owner(), nullptr};
  if (Rigidbody* rb = receiver.AttachedRigidbody(); rb && &rb->Owner() != &receiver.Owner())
    targets[1] = &rb->Owner();
  for (SceneObject* o : targets) {
    if (!o) continue;
    const auto& comps = o->Components();
    // Indexing and rereading the size keeps the loop going if a callback adds a component, where
    // an iterator could be left dangling.
    for (size_t i = 0; i < comps.size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(comps[i].get());
      // Tested right before the call, so a behaviour that an earlier callback switched off is
      // passed over.
      if (!b || !b->IsActiveAndEnabled()) continue;
      switch (phase) {
        case TriggerPhase::Enter:
          b->RunGuarded("OnTriggerEnter", [&] { b->OnTriggerEnter(other); });
          break;
        case TriggerPhase::Stay:
          b->RunGuarded("OnTriggerStay", [&] { b->OnTriggerStay(other); });
          break;
        case TriggerPhase::Exit:
          b->RunGuarded("OnTriggerExit", [&] { b->OnTriggerExit(other); });
          break;
      }
    }
  }
}

// For each contact this finds both colliders, updates _touching according to the phase, then calls
// the trigger's side followed by the other side. A continue inside the switch drops the whole
// contact; a break goes on to delivery.
void PhysicsSystem::DispatchTriggers() {
  // Callbacks may disable colliders or query the world: work from a copy.
  auto contacts = _physics.TriggerContacts();
  _contacts.assign(contacts.begin(), contacts.end());
  for (const TriggerContact& c : _contacts) {
    // Departures were delivered when the collider went away (EndContactsOf).
    if (c.gone != TriggerGone::None) continue;
    const auto key = std::make_pair(c.triggerUserData, c.otherUserData);
    Collider* trigger = ColliderFrom(c.triggerUserData);
    Collider* other = ColliderFrom(c.otherUserData);
    switch (c.phase) {
      case TriggerPhase::Enter:
        if (!Usable(trigger) || !Usable(other)) continue;
        // Recorded before the callbacks run, so if one of them disables a collider, EndContactsOf
        // finds the pair and can send its exit.
        Touch(key);
        break;
      case TriggerPhase::Stay:
        // A pair may be missing here because its enter was skipped or because EndContactsOf has
        // already closed it; a stay without an enter is not delivered.
        if (!Touching(key) || !Usable(trigger) || !Usable(other)) continue;
        break;
      case TriggerPhase::Exit:
        // Untouch comes first so that the pair is forgotten even when a collider can no longer be
        // found. It returns false for a pair that EndContactsOf has ended, which prevents a second
        // exit.
        if (!Untouch(key) || !trigger || !other) continue;
        break;
    }
    Deliver(*trigger, *other, c.phase);
    // The trigger side's call may have switched either collider off or marked it for destruction.
    if (c.phase != TriggerPhase::Exit && (!Usable(trigger) || !Usable(other))) continue;
    Deliver(*other, *trigger, c.phase);
  }
}

// Takes the pairs out of _touching before making any call, so neither a nested call nor a later
// exit contact reports them again. _leavingOthers works as a stack: if this call holds entries 0
// and 1 and a callback disables another collider, the nested call adds from 2 on and cuts back to
// 2 when it is done.
void PhysicsSystem::EndContactsOf(Collider& leaving) {
  const std::uint64_t me = UserDataOf(leaving);
  const std::size_t first = _leavingOthers.size();
  std::erase_if(_touching, [&](const TouchKey& key) {
    if (key.first != me && key.second != me) return false;
    _leavingOthers.push_back(key.first == me ? key.second : key.first);
    return true;
  });
  // Fixed before the first callback, so entries added by nested calls are not delivered here. The
  // loop indexes because such an addition may reallocate the vector, and it looks up each collider
  // anew because a callback may have destroyed one.
  const std::size_t last = _leavingOthers.size();
  for (std::size_t i = first; i < last; ++i)
    if (Collider* other = ColliderFrom(_leavingOthers[i]); other && other->IsActiveAndEnabled())
      Deliver(*other, leaving, TriggerPhase::Exit);
  _leavingOthers.resize(first);
}

// Inserts at the sorted position and ignores a pair that is already there. The binary searches in
// Touching and Untouch depend on this order.
void PhysicsSystem::Touch(const TouchKey& key) {
  auto at = std::lower_bound(_touching.begin(), _touching.end(), key);
  if (at == _touching.end() || *at != key) _touching.insert(at, key);
}

bool PhysicsSystem::Touching(const TouchKey& key) const {
  return std::binary_search(_touching.begin(), _touching.end(), key);
}

// Returns whether the pair was there, which DispatchTriggers uses to decide if an exit is due.
// Erasing one entry keeps the rest sorted.
bool PhysicsSystem::Untouch(const TouchKey& key) {
  auto at = std::lower_bound(_touching.begin(), _touching.end(), key);
  if (at == _touching.end() || *at != key) return false;
  _touching.erase(at);
  return true;
}

// --- queries ---------------------------------------------------------------------------------------------

RaycastHit PhysicsSystem::Convert(const CastHit& hit) const {
  RaycastHit r;
  // ColliderAt may give null; the rigidbody is then null too, while distance, point and normal are
  // still filled in.
  r.collider = ColliderAt(hit.collider);
  r.rigidbody = r.collider ? r.collider->AttachedRigidbody() : nullptr;
  r.distance = hit.distance;
  r.point = hit.point;
  r.normal = hit.normal;
  return r;
}

// bits &= bits - 1 clears the lowest set bit, so the loop runs once per layer in the mask. Mask
// 0b1010 counts layer 1, becomes 0b1000, counts layer 3 and ends. An empty mask counts nothing.
void PhysicsSystem::CountCast(LayerBits mask) {
  for (std::uint32_t bits = mask; bits != 0; bits &= bits - 1)
    ++_castsByLayer[static_cast<size_t>(std::countr_zero(bits))];
}

// The scratch buffer grows to the largest request and is not shrunk, so the span passed down is
// cut to the caller's size. Entries of results from the returned count on are left as they were.
int PhysicsSystem::SphereCastNonAlloc(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                      float maxDistance, std::span<RaycastHit> results, LayerBits mask,
                                      QueryTriggers triggers) {
  SyncTransforms();
  CountCast(mask);
  if (_castScratch.size() < results.size()) _castScratch.resize(results.size());
  const int n = _physics.SphereCastAll(origin, radius, direction, maxDistance, mask, triggers,
                                       std::span<CastHit>(_castScratch.data(), results.size()));
  for (int i = 0; i < n; ++i) results[static_cast<size_t>(i)] = Convert(_castScratch[static_cast<size_t>(i)]);
  return n;
}

std::vector<RaycastHit> PhysicsSystem::SphereCastAll(const glm::vec3& origin, float radius,
                                                     const glm::vec3& direction, float maxDistance,
                                                     LayerBits mask, QueryTriggers triggers) {
  SyncTransforms();
  CountCast(mask);
  std::vector<RaycastHit> out;
  for (const CastHit& h : _physics.SphereCastAll(origin, radius, direction, maxDistance, mask, triggers))
    out.push_back(Convert(h));
  return out;
}

// hit may be null when the caller wants just a yes or no. On a miss it is not written, so it keeps
// its old contents.
bool PhysicsSystem::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                            RaycastHit* hit, LayerBits mask, QueryTriggers triggers) {
  SyncTransforms();
  CountCast(mask);
  auto h = _physics.Raycast(origin, direction, maxDistance, mask, triggers);
  if (!h) return false;
  if (hit) *hit = Convert(*h);
  return true;
}

// Shares _castScratch with the sphere cast, which works because nothing reads it after the call
// returns.
int PhysicsSystem::RaycastNonAlloc(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                   std::span<RaycastHit> results, LayerBits mask, QueryTriggers triggers) {
  SyncTransforms();
  CountCast(mask);
  if (_castScratch.size() < results.size()) _castScratch.resize(results.size());
  const int n = _physics.RaycastAll(origin, direction, maxDistance, mask, triggers,
                                    std::span<CastHit>(_castScratch.data(), results.size()));
  for (int i = 0; i < n; ++i) results[static_cast<size_t>(i)] = Convert(_castScratch[static_cast<size_t>(i)]);
  return n;
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                  float maxDistance, LayerBits mask, QueryTriggers triggers) {
  SyncTransforms();
  CountCast(mask);
  std::vector<RaycastHit> out;
  for (const CastHit& h : _physics.RaycastAll(origin, direction, maxDistance, mask, triggers))
    out.push_back(Convert(h));
  return out;
}

// Overlaps are not added to the per-layer cast counts. Colliders are found through their user data
// and the registry here, not through ColliderAt, and an entry is null if that lookup fails.
int PhysicsSystem::OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::span<Collider*> results,
                                         LayerBits mask, QueryTriggers triggers) {
  SyncTransforms();
  if (_overlapScratch.size() < results.size()) _overlapScratch.resize(results.size());
  const int n = _physics.OverlapSphere(center, radius, mask, triggers,
                                       std::span<ColliderId>(_overlapScratch.data(), results.size()));
  for (int i = 0; i < n; ++i)
    results[static_cast<size_t>(i)] =
        ColliderFrom(_physics.UserData(_overlapScratch[static_cast<size_t>(i)]));
  return n;
}

// Keeps one entry per overlap found, including a null where the user data leads to no collider.
std::vector<Collider*> PhysicsSystem::OverlapSphere(const glm::vec3& center, float radius, LayerBits mask,
                                                    QueryTriggers triggers) {
  SyncTransforms();
  std::vector<Collider*> out;
  for (ColliderId id : _physics.OverlapSphere(center, radius, mask, triggers))
    out.push_back(ColliderFrom(_physics.UserData(id)));
  return out;
}

// Uses the same id scratch and the same lookup as the sphere form, so its results can hold nulls
// too.
int PhysicsSystem::OverlapBoxNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents,
                                      const glm::quat& rotation, std::span<Collider*> results, LayerBits mask,
                                      QueryTriggers triggers) {
  SyncTransforms();
  if (_overlapScratch.size() < results.size()) _overlapScratch.resize(results.size());
  const int n = _physics.OverlapBox(center, halfExtents, rotation, mask, triggers,
                                    std::span<ColliderId>(_overlapScratch.data(), results.size()));
  for (int i = 0; i < n; ++i)
    results[static_cast<size_t>(i)] =
        ColliderFrom(_physics.UserData(_overlapScratch[static_cast<size_t>(i)]));
  return n;
}

std::vector<Collider*> PhysicsSystem::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                 const glm::quat& rotation, LayerBits mask,
                                                 QueryTriggers triggers) {
  SyncTransforms();
  std::vector<Collider*> out;
  for (ColliderId id : _physics.OverlapBox(center, halfExtents, rotation, mask, triggers))
    out.push_back(ColliderFrom(_physics.UserData(id)));
  return out;
}

}  // namespace skyrend
