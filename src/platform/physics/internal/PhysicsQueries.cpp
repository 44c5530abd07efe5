#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/Errors.h"
#include "platform/physics/internal/BulletMath.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"

namespace skyrend {

using physics::ColliderRecord;
using physics::ObjectKind;
using physics::ToBt;

namespace {

// Longer casts are cut here: Bullet's broadphase works in single precision.
constexpr float MaxCastDistance = 1e6f;

bool Finite(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

struct TreeCollector : btDbvt::ICollide {
  std::vector<const btCollisionObject*>* out = nullptr;
  void Process(const btDbvtNode* leaf) override {
    const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
    out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
};

struct RayCollector : btBroadphaseRayCallback {
  std::vector<const btCollisionObject*>* out = nullptr;
  bool process(const btBroadphaseProxy* proxy) override {
    out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

bool CastOrder(const CastHit& a, const CastHit& b) {
  return std::tie(a.distance, a.collider) < std::tie(b.distance, b.collider);
}

}  // namespace

void PhysicsWorld::Impl::GatherCandidates(const btVector3& lo, const btVector3& hi) {
  _candidates.clear();
  TreeCollector collector;
  collector.out = &_candidates;
  const btDbvtVolume volume = btDbvtVolume::FromMM(lo, hi);
  for (btDbvt& tree : _broadphase.m_sets)
    tree.collideTVNoStackAlloc(tree.m_root, volume, _treeStack, collector);
}

int PhysicsWorld::Impl::Cast(glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                             LayerBits mask, QueryTriggers triggers, bool isRay, std::span<CastHit> out) {
  if (!Finite(origin)) throw ArgumentError("origin", "not finite");
  if (!Finite(direction)) throw ArgumentError("direction", "not finite");
  if (!std::isfinite(radius) || radius < 0.0f)
    throw ArgumentOutOfRangeError("radius", "must not be negative");
  if (std::isnan(maxDistance) || maxDistance < 0.0f)
    throw ArgumentOutOfRangeError("maxDistance", "must not be negative");
  const double length = glm::length(glm::dvec3(direction));
  if (length < 1e-12) throw ArgumentError("direction", "must not be zero");
  const glm::dvec3 o(origin);
  const glm::dvec3 d = glm::dvec3(direction) / length;
  const double maxT = std::min(maxDistance, MaxCastDistance);

  _candidates.clear();
  RayCollector collector;
  collector.out = &_candidates;
  const btVector3 from = ToBt(o);
  const btVector3 to = ToBt(o + d * maxT);
  const btVector3 dir = ToBt(d);
  for (int i = 0; i < 3; ++i) {
    collector.m_rayDirectionInverse[i] = dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[i];
    collector.m_signs[i] = collector.m_rayDirectionInverse[i] < 0.0f;
  }
  collector.m_lambda_max = static_cast<btScalar>(maxT);
  // Pad the swept box a little: the single-precision tree must not lose what the exact test would find.
  const btScalar pad = radius + 1e-3f;
  _broadphase.rayTest(from, to, collector, btVector3(-pad, -pad, -pad), btVector3(pad, pad, pad));

  _hits.clear();
  for (const btCollisionObject* object : _candidates) {
    ForEachCollider(object, [&](std::uint32_t slot) {
      const ColliderRecord& c = _colliders[slot];
      if (!Admits(c, mask, triggers)) return;
      const auto hit = physics::Sweep(Placed(c), o, d, maxT, radius, isRay);
      if (!hit) return;
      CastHit h;
      h.collider = IdOf(slot);
      h.body = BodyIdOf(c.body);
      h.userData = c.userData;
      h.distance = static_cast<float>(hit->distance);
      h.point = glm::vec3(hit->point);
      h.normal = glm::vec3(hit->normal);
      _hits.push_back(h);
    });
  }
  const std::size_t n = std::min(_hits.size(), out.size());
  if (n < _hits.size()) {
    std::partial_sort(_hits.begin(), _hits.begin() + static_cast<std::ptrdiff_t>(n), _hits.end(), CastOrder);
  } else {
    std::sort(_hits.begin(), _hits.end(), CastOrder);
  }
  std::copy_n(_hits.begin(), n, out.begin());
  return static_cast<int>(n);
}

std::vector<CastHit> PhysicsWorld::Impl::CastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                                 float maxDistance, LayerBits mask, QueryTriggers triggers,
                                                 bool isRay) {
  Cast(origin, radius, direction, maxDistance, mask, triggers, isRay, {});
  std::sort(_hits.begin(), _hits.end(), CastOrder);
  return std::vector<CastHit>(_hits.begin(), _hits.end());
}

int PhysicsWorld::Impl::CopyOverlaps(std::span<ColliderId> out) {
  std::sort(_overlaps.begin(), _overlaps.end());
  const std::size_t n = std::min(_overlaps.size(), out.size());
  std::copy_n(_overlaps.begin(), n, out.begin());
  return static_cast<int>(n);
}

int PhysicsWorld::Impl::OverlapSphere(glm::vec3 center, float radius, LayerBits mask, QueryTriggers triggers,
                                      std::span<ColliderId> out) {
  if (!Finite(center)) throw ArgumentError("center", "not finite");
  if (!std::isfinite(radius) || radius < 0.0f)
    throw ArgumentOutOfRangeError("radius", "must not be negative");
  const glm::dvec3 c(center);
  GatherCandidates(ToBt(center - glm::vec3(radius)), ToBt(center + glm::vec3(radius)));
  _overlaps.clear();
  for (const btCollisionObject* object : _candidates) {
    ForEachCollider(object, [&](std::uint32_t slot) {
      const ColliderRecord& rec = _colliders[slot];
      if (Admits(rec, mask, triggers) && physics::OverlapsSphere(Placed(rec), c, radius))
        _overlaps.push_back(IdOf(slot));
    });
  }
  return CopyOverlaps(out);
}

int PhysicsWorld::Impl::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                                   LayerBits mask, QueryTriggers triggers, std::span<ColliderId> out) {
  if (!Finite(center)) throw ArgumentError("center", "not finite");
  if (!Finite(halfExtents) || halfExtents.x < 0 || halfExtents.y < 0 || halfExtents.z < 0)
    throw ArgumentOutOfRangeError("halfExtents", "must be finite and not negative");
  if (!std::isfinite(rotation.x) || !std::isfinite(rotation.y) || !std::isfinite(rotation.z) ||
      !std::isfinite(rotation.w) || glm::dot(rotation, rotation) < 1e-12f)
    throw ArgumentError("rotation", "not a finite, non-zero quaternion");

  physics::ScaledShape box;
  box.kind = ColliderShape::Box;
  box.halfExtents = glm::max(glm::dvec3(halfExtents), glm::dvec3(0.0));
  btBoxShape core(ToBt(glm::max(halfExtents, glm::vec3(1e-6f))));
  core.setMargin(0.0f);
  physics::PlacedShape query{&box, &core, physics::MakeTransform(center, glm::normalize(rotation))};
  const Aabb bounds = physics::WorldBounds(query);
  GatherCandidates(ToBt(bounds.min), ToBt(bounds.max));
  _overlaps.clear();
  for (const btCollisionObject* object : _candidates) {
    ForEachCollider(object, [&](std::uint32_t slot) {
      const ColliderRecord& rec = _colliders[slot];
      if (Admits(rec, mask, triggers) && physics::Overlaps(query, Placed(rec)))
        _overlaps.push_back(IdOf(slot));
    });
  }
  return CopyOverlaps(out);
}

}  // namespace skyrend
