#pragma once
// The world's physics in scene terms: it keeps the physics world in step with the transforms, runs the
// fixed steps, writes the bodies' poses back, delivers trigger calls to behaviours after each step (never
// from inside the physics library) and answers queries with colliders and bodies.
#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/ObjectId.h"
#include "platform/content/ILayerTableUser.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"

namespace skyrend {

class Collider;
class Rigidbody;
class SceneObject;
class World;

class PhysicsSystem final : public ILayerTableUser {
 public:
  explicit PhysicsSystem(World& world);
  ~PhysicsSystem();
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // The content folder's layer names and collision matrix, from each Content that reads them.
  void UseLayers(const LayerTable& layers) override;

  PhysicsWorld& Physics() { return _physics; }
  const PhysicsWorld& Physics() const { return _physics; }

  // Pushes every transform written since the last sync into the physics world. Queries call it first.
  void SyncTransforms();

  // Queries; the NonAlloc forms fill the caller's buffer and return the count (no allocation once warm).
  int SphereCastNonAlloc(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                         std::span<RaycastHit> results, LayerBits mask = DefaultQueryLayers,
                         QueryTriggers triggers = QueryTriggers::Collide);
  std::vector<RaycastHit> SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                        float maxDistance, LayerBits mask = DefaultQueryLayers,
                                        QueryTriggers triggers = QueryTriggers::Collide);
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit* hit,
               LayerBits mask = DefaultQueryLayers, QueryTriggers triggers = QueryTriggers::Collide);
  int RaycastNonAlloc(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      std::span<RaycastHit> results, LayerBits mask = DefaultQueryLayers,
                      QueryTriggers triggers = QueryTriggers::Collide);
  std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                     LayerBits mask = DefaultQueryLayers,
                                     QueryTriggers triggers = QueryTriggers::Collide);
  int OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::span<Collider*> results,
                            LayerBits mask = AllLayers, QueryTriggers triggers = QueryTriggers::Collide);
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, LayerBits mask = AllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);
  int OverlapBoxNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                         std::span<Collider*> results, LayerBits mask = AllLayers,
                         QueryTriggers triggers = QueryTriggers::Collide);
  std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                    const glm::quat& rotation, LayerBits mask = AllLayers,
                                    QueryTriggers triggers = QueryTriggers::Collide);

  // Pushes the pending transforms, then says PhysicsWorld::QueryVersion: a caller that keeps a cast's hits
  // may read them again while this stays the same.
  std::uint64_t QueryVersion() {
    SyncTransforms();
    return _physics.QueryVersion();
  }
  // How many ray and sphere casts have looked for `layer` (their mask held it) since the system was made:
  // what tests and benchmarks read to see who searches for what.
  std::uint64_t CastsFor(int layer) const {
    return layer >= 0 && layer < PhysicsLayerCount ? _castsByLayer[static_cast<size_t>(layer)] : 0;
  }

  // Bookkeeping for the components.
  static std::uint64_t UserDataOf(const Collider& c);
  Collider* ColliderFrom(std::uint64_t userData) const;
  Collider* ColliderAt(ColliderId id) const;
  void RegisterBody(BodyId id, Rigidbody& body);
  void UnregisterBody(BodyId id);
  // The parts a sync must place, kept per object from the moment they exist in the physics world until they
  // leave it, so that syncing a moved object never has to search its components.
  void TrackPart(Rigidbody& body);
  void UntrackPart(Rigidbody& body);
  void TrackPart(Collider& collider);
  void UntrackPart(Collider& collider);
  // A collider going away (disabled, deactivated, destroyed) ends its trigger contacts now: the other
  // sides get their exit calls while the collider still exists; the leaving side gets none.
  void EndContactsOf(Collider& leaving);

 private:
  void Step(float dt);
  void WriteBackBodies();
  void DispatchTriggers();
  void Deliver(Collider& receiver, Collider& other, TriggerPhase phase);
  bool Usable(const Collider* c) const;
  RaycastHit Convert(const CastHit& hit) const;
  void CountCast(LayerBits mask);

  // An object's bodies and colliders that are in the physics world. The lists keep their room when they
  // empty, so objects coming and going on a reused slot allocate nothing.
  struct ObjectParts {
    ObjectId object;
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
  };
  ObjectParts& PartsFor(const SceneObject& o);
  ObjectParts* PartsOf(const SceneObject& o);

  World& _world;
  PhysicsWorld _physics;
  std::vector<Rigidbody*> _bodies;  // by body index
  // The component behind each collider in the physics world, by collider index: a cast's hits find theirs
  // without a registry search and a cast each.
  std::vector<Collider*> _collidersByIndex;
  std::vector<ObjectParts> _parts;  // by object slot
  std::vector<SceneObject*> _changed;
  struct WriteBack {
    int depth;
    Rigidbody* body;
    BodyId id;
  };
  std::vector<WriteBack> _writeBack;
  std::vector<CastHit> _castScratch;
  std::array<std::uint64_t, PhysicsLayerCount> _castsByLayer{};
  std::vector<ColliderId> _overlapScratch;
  std::vector<TriggerContact> _contacts;
  using TouchKey = std::pair<std::uint64_t, std::uint64_t>;
  // Trigger pairs that are touching, as (trigger, other) user data, kept sorted so exits are delivered in a
  // fixed order; a sorted vector rather than a map so that contacts coming and going allocate nothing.
  std::vector<TouchKey> _touching;
  // The other sides of a collider that is leaving; calls made while delivering may leave in turn and add
  // theirs after it.
  std::vector<std::uint64_t> _leavingOthers;
  void Touch(const TouchKey& key);
  bool Touching(const TouchKey& key) const;
  bool Untouch(const TouchKey& key);
};

}  // namespace skyrend
