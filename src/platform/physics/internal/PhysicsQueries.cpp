#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <tuple>

#include "platform/Errors.h"
#include "platform/physics/internal/BulletMath.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"

namespace skyrend {

using physics::ColliderRecord;
using physics::ObjectKind;
using physics::ToBt;
using physics::ToGlmD;

namespace {

// Longer casts are cut here: Bullet's broadphase works in single precision.
constexpr float MaxCastDistance = 1e6f;

bool Finite(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Which of the walked objects a query keeps: all of them, or only those with a collider it admits.
struct CandidateFilter {
  const PhysicsWorld::Impl* world = nullptr;  // null: keep everything
  LayerBits mask = AllLayers;
  QueryTriggers triggers = QueryTriggers::Collide;
  std::vector<const btCollisionObject*>* out = nullptr;

  void Offer(const btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!world || world->AdmitsAny(object, mask, triggers)) out->push_back(object);
  }
};

struct TreeCollector : btDbvt::ICollide {
  CandidateFilter filter;
  void Process(const btDbvtNode* leaf) override {
    filter.Offer(static_cast<const btBroadphaseProxy*>(leaf->data));
  }
};

struct RayCollector : btBroadphaseRayCallback {
  CandidateFilter filter;
  bool process(const btBroadphaseProxy* proxy) override {
    filter.Offer(proxy);
    return true;
  }
};

// Cuts [t0, t1] of o + d * t down to the part inside the box [lo, hi]; false when none is.
bool ClipToBox(glm::dvec3 o, glm::dvec3 d, glm::dvec3 lo, glm::dvec3 hi, double& t0, double& t1) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-15) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    double s1 = (lo[i] - o[i]) / d[i], s2 = (hi[i] - o[i]) / d[i];
    if (s1 > s2) std::swap(s1, s2);
    t0 = std::max(t0, s1);
    t1 = std::min(t1, s2);
    if (t0 > t1) return false;
  }
  return true;
}

// The least distance along o + d * t (d of unit length) at which a sphere of radius r can touch something
// inside the box [lo, hi], infinite when it never can: the larger of where the ray enters the box grown by r
// on every side and where it enters the box's bounding sphere grown by r (0 from inside). Each holds the
// rounded box that the true figure belongs to; the sphere is the tight one below a wide cast, the box along
// a thin one. Both are grown by a further 1e-3 so that rounding can only lower the figure.
double EntryDistance(glm::dvec3 o, glm::dvec3 d, glm::dvec3 lo, glm::dvec3 hi, double r) {
  constexpr double Miss = std::numeric_limits<double>::infinity();
  const double grow = r + 1e-3;
  double tmin = 0.0, tmax = Miss;
  if (!ClipToBox(o, d, lo - glm::dvec3(grow), hi + glm::dvec3(grow), tmin, tmax)) return Miss;
  const glm::dvec3 m = o - (lo + hi) * 0.5;
  const double reach = glm::length(hi - lo) * 0.5 + grow;
  const double c = glm::dot(m, m) - reach * reach;
  if (c <= 0.0) return tmin;
  const double b = glm::dot(m, d);
  const double disc = b * b - c;
  if (b > 0.0 || disc < 0.0) return Miss;
  return std::max(tmin, -b - std::sqrt(disc));
}

constexpr double Pi = 3.14159265358979323846;

// Cuts [t0, t1] of o + d * t down to where it passes within `pad` of the broadphase trees' root boxes, which
// hold every object; false when it never does.
bool ClipToTrees(const btDbvtBroadphase& broadphase, glm::dvec3 o, glm::dvec3 d, double pad, double& t0,
                 double& t1) {
  glm::dvec3 lo(std::numeric_limits<double>::infinity()), hi(-std::numeric_limits<double>::infinity());
  bool any = false;
  for (const btDbvt& tree : broadphase.m_sets) {
    if (!tree.m_root) continue;
    lo = glm::min(lo, ToGlmD(tree.m_root->volume.Mins()));
    hi = glm::max(hi, ToGlmD(tree.m_root->volume.Maxs()));
    any = true;
  }
  return any && ClipToBox(o, d, lo - glm::dvec3(pad), hi + glm::dvec3(pad), t0, t1);
}

// A candidate's bound and index in one integer, so that ordering them is cheap: a non-negative float's bits
// order as the float does. The bound is rounded down to a float, never up.
std::uint64_t SortKey(double lower, std::uint32_t index) {
  const float f = static_cast<float>(lower);
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  if (static_cast<double>(f) > lower && bits > 0) --bits;  // the next float towards zero
  return (std::uint64_t{bits} << 32) | index;
}

float KeyDistance(std::uint64_t key) {
  const auto bits = static_cast<std::uint32_t>(key >> 32);
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

bool CastOrder(const CastHit& a, const CastHit& b) {
  return std::tie(a.distance, a.collider) < std::tie(b.distance, b.collider);
}

}  // namespace

void PhysicsWorld::Impl::GatherCandidates(const btVector3& lo, const btVector3& hi) {
  _candidates.clear();
  TreeCollector collector;
  collector.filter.out = &_candidates;
  const btDbvtVolume volume = btDbvtVolume::FromMM(lo, hi);
  for (btDbvt& tree : _broadphase.m_sets)
    tree.collideTVNoStackAlloc(tree.m_root, volume, _treeStack, collector);
}

const std::array<LayerBits, 2>& PhysicsWorld::Impl::TreeLayers() {
  if (_treeLayersVersion == queryVersion) return _treeLayers;
  struct LayerUnion : btDbvt::ICollide {
    const Impl* world = nullptr;
    LayerBits layers;
    void Process(const btDbvtNode* leaf) override {
      const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
      world->ForEachCollider(static_cast<const btCollisionObject*>(proxy->m_clientObject),
                             [&](std::uint32_t slot) { layers |= LayerBit(world->_colliders[slot].layer); });
    }
  };
  for (int i = 0; i < 2; ++i) {
    LayerUnion layers;
    layers.world = this;
    if (const btDbvtNode* root = _broadphase.m_sets[i].m_root) btDbvt::enumLeaves(root, layers);
    _treeLayers[static_cast<size_t>(i)] = layers.layers;
  }
  _treeLayersVersion = queryVersion;
  return _treeLayers;
}

void PhysicsWorld::Impl::GatherCandidates(const btVector3& lo, const btVector3& hi, LayerBits mask,
                                          QueryTriggers triggers) {
  _candidates.clear();
  TreeCollector collector;
  collector.filter = {this, mask, triggers, &_candidates};
  const btDbvtVolume volume = btDbvtVolume::FromMM(lo, hi);
  const std::array<LayerBits, 2>& layers = TreeLayers();
  for (int i = 0; i < 2; ++i) {
    if ((layers[static_cast<size_t>(i)] & mask) == 0) continue;
    btDbvt& tree = _broadphase.m_sets[i];
    tree.collideTVNoStackAlloc(tree.m_root, volume, _treeStack, collector);
  }
}

bool PhysicsWorld::Impl::FewOnLayers(LayerBits mask) const {
  std::size_t count = 0;
  for (std::uint32_t bits = mask; bits != 0; bits &= bits - 1) {
    count += _placedByLayer[static_cast<size_t>(std::countr_zero(bits))].size();
    if (count > SparseLayerLimit) return false;
  }
  return true;
}

void PhysicsWorld::Impl::GatherOnLayers(LayerBits mask, QueryTriggers triggers, const btVector3* lo,
                                        const btVector3* hi) {
  _candidates.clear();
  for (std::uint32_t bits = mask; bits != 0; bits &= bits - 1) {
    for (const std::uint32_t slot : _placedByLayer[static_cast<size_t>(std::countr_zero(bits))]) {
      const ColliderRecord& c = _colliders[slot];
      if (!Admits(c, mask, triggers)) continue;
      const btCollisionObject* object = c.childIndex >= 0 ? _bodies[c.body].body.get() : c.object.get();
      const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
      if (!proxy) continue;  // a body out of the world
      if (lo && !TestAabbAgainstAabb2(proxy->m_aabbMin, proxy->m_aabbMax, *lo, *hi)) continue;
      // A body with several children on the mask is one candidate.
      if (std::find(_candidates.begin(), _candidates.end(), object) == _candidates.end())
        _candidates.push_back(object);
    }
  }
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

  // Pad the swept box a little: the single-precision tree must not lose what the exact test would find.
  const btScalar pad = radius + 1e-3f;
  _candidates.clear();
  // Nothing lies outside the trees' root boxes, so the part of the cast beyond them is cut off. What is
  // left of a cast along an axis (the usual look straight down) fills its bounding box well: gathering the
  // tree's boxes that meet it costs far less than the ray walk, and finds the same ones and hardly more.
  double t0 = 0.0, t1 = maxT;
  if (FewOnLayers(mask)) {
    // Each is bounded exactly below; the ones the cast cannot reach go there.
    GatherOnLayers(mask, triggers, nullptr, nullptr);
  } else if (ClipToTrees(_broadphase, o, d, static_cast<double>(pad), t0, t1)) {
    const glm::dvec3 a = o + d * t0, b = o + d * t1;
    const glm::dvec3 lo = glm::min(a, b) - glm::dvec3(pad), hi = glm::max(a, b) + glm::dvec3(pad);
    const glm::dvec3 extent = hi - lo;
    const double p = static_cast<double>(pad);
    const double sweptVolume = Pi * p * p * (t1 - t0) + 4.0 / 3.0 * Pi * p * p * p;
    if (extent.x * extent.y * extent.z <= 2.0 * sweptVolume) {
      GatherCandidates(ToBt(lo), ToBt(hi), mask, triggers);
    } else {
      RayCollector collector;
      collector.filter = {this, mask, triggers, &_candidates};
      const btVector3 from = ToBt(o);
      const btVector3 to = ToBt(o + d * maxT);
      const btVector3 dir = ToBt(d);
      for (int i = 0; i < 3; ++i) {
        collector.m_rayDirectionInverse[i] = dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[i];
        collector.m_signs[i] = collector.m_rayDirectionInverse[i] < 0.0f;
      }
      collector.m_lambda_max = static_cast<btScalar>(maxT);
      // Each tree on its own, as the broadphase's own ray walk does, passing over a tree with none of the
      // mask's layers.
      TreeCollector leaves;
      leaves.filter = collector.filter;
      const std::array<LayerBits, 2>& layers = TreeLayers();
      for (int i = 0; i < 2; ++i) {
        const btDbvt& tree = _broadphase.m_sets[i];
        if (!tree.m_root || (layers[static_cast<size_t>(i)] & mask) == 0) continue;
        tree.rayTestInternal(tree.m_root, from, to, collector.m_rayDirectionInverse, collector.m_signs,
                             collector.m_lambda_max, btVector3(-pad, -pad, -pad), btVector3(pad, pad, pad),
                             _treeStack, leaves);
      }
    }
  }

  // A bounded cast keeps the out.size() nearest hits. Candidates are tried nearest-bound first, and once the
  // kept hits are full one whose bound lies beyond the farthest kept hit can add nothing: its exact sweep,
  // the costly part, is skipped. The kept set is the same as sweeping everything, since the order is total.
  // One that cannot be touched within the cast at all is never swept.
  const std::size_t keep = out.size();
  _castOrder.clear();
  for (std::size_t i = 0; i < _candidates.size(); ++i) {
    // Every candidate holds a collider the cast admits: the walk above left the rest in the tree.
    const btBroadphaseProxy* proxy = _candidates[i]->getBroadphaseHandle();
    const double lower = proxy ? EntryDistance(o, d, ToGlmD(proxy->m_aabbMin), ToGlmD(proxy->m_aabbMax),
                                               static_cast<double>(pad))
                               : 0.0;
    if (!(lower <= maxT)) continue;
    _castOrder.push_back(SortKey(lower, static_cast<std::uint32_t>(i)));
  }
  if (keep > 0) std::sort(_castOrder.begin(), _castOrder.end());

  _hits.clear();
  for (const std::uint64_t key : _castOrder) {
    const auto index = static_cast<std::uint32_t>(key);
    // A bound above 0 says the start lies outside the candidate's box grown by the radius.
    const bool startsClear = KeyDistance(key) > 0.0f;
    if (keep > 0 && _hits.size() == keep && KeyDistance(key) > _hits.front().distance) break;
    ForEachCollider(_candidates[index], [&](std::uint32_t slot) {
      const ColliderRecord& c = _colliders[slot];
      if (!Admits(c, mask, triggers)) return;
      const auto hit = physics::Sweep(Placed(c), o, d, maxT, radius, isRay, startsClear);
      if (!hit) return;
      CastHit h;
      h.collider = IdOf(slot);
      h.body = BodyIdOf(c.body);
      h.userData = c.userData;
      h.distance = static_cast<float>(hit->distance);
      h.point = glm::vec3(hit->point);
      h.normal = glm::vec3(hit->normal);
      if (keep == 0) {
        _hits.push_back(h);
        return;
      }
      // A max-heap of the kept hits: the farthest is at the front, ready to give way.
      if (_hits.size() == keep) {
        if (!CastOrder(h, _hits.front())) return;
        std::pop_heap(_hits.begin(), _hits.end(), CastOrder);
        _hits.back() = h;
      } else {
        _hits.push_back(h);
      }
      std::push_heap(_hits.begin(), _hits.end(), CastOrder);
    });
  }
  if (keep == 0) return 0;
  std::sort_heap(_hits.begin(), _hits.end(), CastOrder);
  std::copy(_hits.begin(), _hits.end(), out.begin());
  return static_cast<int>(_hits.size());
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
  const btVector3 lo = ToBt(center - glm::vec3(radius)), hi = ToBt(center + glm::vec3(radius));
  if (FewOnLayers(mask))
    GatherOnLayers(mask, triggers, &lo, &hi);
  else
    GatherCandidates(lo, hi, mask, triggers);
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
  const btVector3 lo = ToBt(bounds.min), hi = ToBt(bounds.max);
  if (FewOnLayers(mask))
    GatherOnLayers(mask, triggers, &lo, &hi);
  else
    GatherCandidates(lo, hi, mask, triggers);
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
