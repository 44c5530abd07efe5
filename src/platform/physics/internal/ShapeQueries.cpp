/*
 * Answers exact sweep, overlap and bounds questions about placed shapes. Sweep and OverlapsSphere
 * bring the question into the shape's own frame, where it is centred at the origin, and Sweep
 * turns its hit back into world space. Simple shapes use the closed forms of ShapeGeometry, while
 * meshes are visited triangle by triangle, hulls from their own list and concave meshes through
 * Bullet's tree. Pairs without a sphere are compared by GJK on margin-free cores, whose radii are
 * added afterwards. Nothing is kept between calls, but shapes must not be dormant, since mesh,
 * tree and core are used unchecked.
 */
#include "platform/physics/internal/ShapeQueries.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "platform/physics/internal/BulletMath.h"
#include "platform/physics/internal/ShapeGeometry.h"

namespace skyrend::physics {
namespace {

using Vec3d = glm::dvec3;
constexpr double Inf = std::numeric_limits<double>::infinity();

// Calls f(a, b, c) for each triangle of a concave mesh whose box meets [lo, hi] (in the scaled object space),
// with the triangle scaled.
template <class F>
struct TriangleVisitor : btTriangleCallback {
  Vec3d scale;
  // Points at the caller's functor, so a visitor must not outlive the call that made it.
  F* f;
  void processTriangle(btVector3* t, int, int) override {
    (*f)(ToGlmD(t[0]) * scale, ToGlmD(t[1]) * scale, ToGlmD(t[2]) * scale);
  }
};

// Bullet's tree holds the unscaled mesh: bring a box of the scaled space back into it.
void UnscaleBox(Vec3d scale, Vec3d lo, Vec3d hi, btVector3& outLo, btVector3& outHi) {
  Vec3d a = lo / scale, b = hi / scale;
  // A negative scale swaps the ends: with scale -2, the range 2 to 6 becomes -1 to -3 and must be
  // sorted to -3 to -1.
  outLo = ToBt(glm::min(a, b));
  outHi = ToBt(glm::max(a, b));
}

// The tree selects by bounds alone, so f may receive triangles that miss the box and must do its
// own exact test.
template <class F>
void ForEachTriangleInBox(const ScaledShape& s, Vec3d lo, Vec3d hi, F f) {
  TriangleVisitor<F> visitor;
  visitor.scale = s.meshScale;
  visitor.f = &f;
  btVector3 a, b;
  UnscaleBox(s.meshScale, lo, hi, a, b);
  s.mesh->tree->processAllTriangles(&visitor, a, b);
}

// Triangles a sphere of radius r can touch on its way from o to o + d * length.
template <class F>
void ForEachTriangleAlong(const ScaledShape& s, Vec3d o, Vec3d d, double length, double r, F f) {
  TriangleVisitor<F> visitor;
  visitor.scale = s.meshScale;
  visitor.f = &f;
  const Vec3d from = o / s.meshScale;
  const Vec3d to = (o + d * length) / s.meshScale;
  if (r <= 0.0) {
    s.mesh->tree->performRaycast(&visitor, ToBt(from), ToBt(to));
  } else {
    // Unscaling turns the sphere into an ellipsoid, and this box encloses it: r = 0.5 under scale
    // (2, 1, 1) gives 0.25, 0.5, 0.5. The small addition lets barely grazed triangles still reach
    // the exact test.
    const Vec3d ext = Vec3d(r) / glm::abs(s.meshScale) + Vec3d(1e-4);
    s.mesh->tree->performConvexcast(&visitor, ToBt(from), ToBt(to), ToBt(-ext), ToBt(ext));
  }
}

// Corners are scaled here, so one visitor can serve hull and tree triangles alike. Mirroring flips
// the winding, so f must not rely on which way a triangle's normal points.
template <class F>
void ForEachHullTriangle(const ScaledShape& s, F f) {
  const auto& hull = s.mesh->GetHull();
  for (const auto& t : hull.triangles)
    f(hull.vertices[t[0]] * s.meshScale, hull.vertices[t[1]] * s.meshScale,
      hull.vertices[t[2]] * s.meshScale);
}

// Inside a convex hull: on the inner side of every face, judged against the hull's centroid so that mirrored
// (negatively scaled) hulls need no care.
bool HullContains(const ScaledShape& s, Vec3d p) {
  const auto& hull = s.mesh->GetHull();
  // Without an inside, such a hull can only be touched through its triangles.
  if (!hull.solid) return false;
  Vec3d centroid(0.0);
  for (const Vec3d& v : hull.vertices) centroid += v * s.meshScale;
  centroid /= static_cast<double>(hull.vertices.size());
  bool inside = true;
  ForEachHullTriangle(s, [&](Vec3d a, Vec3d b, Vec3d c) {
    const Vec3d n = glm::cross(b - a, c - a);
    const double ref = glm::dot(centroid - a, n);
    // A degenerate triangle, or a face whose plane passes through the centroid, cannot tell inner
    // from outer and is skipped.
    if (std::abs(ref) <= 1e-12 * glm::dot(n, n)) return;
    // Mirroring changes the sign of both factors together, so their product still tells the sides
    // apart. A point on the plane gives 0 and counts as inside.
    if (glm::dot(p - a, n) * ref < 0.0) inside = false;
  });
  return inside;
}

// Box, sphere and capsule compare strictly, so a ray that starts exactly on their surface is still
// swept. A concave mesh has no inside.
bool ContainsLocal(const ScaledShape& s, Vec3d p) {
  switch (s.kind) {
    case ColliderShape::Box:
      return std::abs(p.x) < s.halfExtents.x && std::abs(p.y) < s.halfExtents.y &&
             std::abs(p.z) < s.halfExtents.z;
    case ColliderShape::Sphere:
      return glm::dot(p, p) < s.radius * s.radius;
    case ColliderShape::Capsule: {
      const Vec3d q = ClosestPointOnSegment(p, s.SegmentA(), s.SegmentB());
      return glm::dot(p - q, p - q) < s.radius * s.radius;
    }
    case ColliderShape::Mesh:
      return s.convex && HullContains(s, p);
  }
  return false;
}

// Whether a sphere at p (local) of radius r touches the shape; closest receives the nearest point of the
// shape.
bool SphereTouchesLocal(const ScaledShape& s, Vec3d p, double r, Vec3d& closest) {
  switch (s.kind) {
    case ColliderShape::Box:
      closest = ClosestPointOnBox(p, s.halfExtents);
      return glm::dot(p - closest, p - closest) <= r * r;
    case ColliderShape::Sphere: {
      const double len = glm::length(p);
      // A centre inside the sphere is its own closest point, which also keeps a zero length out of
      // the division.
      closest = len > s.radius ? p * (s.radius / len) : p;
      return len <= s.radius + r;
    }
    case ColliderShape::Capsule: {
      const Vec3d q = ClosestPointOnSegment(p, s.SegmentA(), s.SegmentB());
      const double len = glm::length(p - q);
      closest = len > s.radius ? q + (p - q) * (s.radius / len) : p;
      return len <= s.radius + r;
    }
    case ColliderShape::Mesh: {
      if (s.convex && HullContains(s, p)) {
        closest = p;
        return true;
      }
      // If the tree offers no triangle, best stays infinite and closest is left unset, so for a
      // mesh closest may be read only after a true result.
      double best = Inf;
      auto visit = [&](Vec3d a, Vec3d b, Vec3d c) {
        const Vec3d q = ClosestPointOnTriangle(p, a, b, c);
        const double d2 = glm::dot(p - q, p - q);
        if (d2 < best) {
          best = d2;
          closest = q;
        }
      };
      if (s.convex) {
        ForEachHullTriangle(s, visit);
      } else {
        // Triangles outside this box are farther than r in at least one axis, so they cannot
        // change the answer.
        ForEachTriangleInBox(s, p - Vec3d(r), p + Vec3d(r), visit);
      }
      return best <= r * r;
    }
  }
  return false;
}

// A ray's contact centre lies on the surface itself, so the difference has almost no length and no
// usable direction; the fallback then supplies the normal.
Vec3d NormalOrFallback(Vec3d v, Vec3d fallback) {
  const double len = glm::length(v);
  return len > 1e-9 ? v / len : fallback;
}

// Distance between two margin-free cores (GJK), minus their radii; a non-positive result is an overlap.
bool CoresOverlap(const btConvexShape& a, const btTransform& wa, double ra, const btConvexShape& b,
                  const btTransform& wb, double rb) {
  btGjkEpaSolver2::sResults result;
  // False means that the cores themselves intersect or that GJK failed; both count as an overlap.
  if (!btGjkEpaSolver2::Distance(&a, wa, &b, wb, wb.getOrigin() - wa.getOrigin(), result)) return true;
  return result.distance <= ra + rb + 1e-6;
}

// A concave mesh against any convex shape: triangle by triangle.
bool MeshOverlapsConvex(const PlacedShape& mesh, const PlacedShape& other) {
  if (other.shape->kind == ColliderShape::Sphere) {
    return OverlapsSphere(mesh, ToGlmD(other.world.getOrigin()), other.shape->radius);
  }
  // The other shape's bounds, in the mesh's frame.
  const Aabb bounds = WorldBounds(other);
  const Frame f = Frame::From(mesh.world);
  // Boxing the world bounds again in the mesh's frame can only enlarge them, so no touching
  // triangle is lost. The bits of i pick the corner: 5 takes max.x, min.y and max.z.
  Vec3d lo(Inf), hi(-Inf);
  for (int i = 0; i < 8; ++i) {
    const Vec3d corner((i & 1) ? bounds.max.x : bounds.min.x, (i & 2) ? bounds.max.y : bounds.min.y,
                       (i & 4) ? bounds.max.z : bounds.min.z);
    const Vec3d local = f.PointToLocal(corner);
    lo = glm::min(lo, local);
    hi = glm::max(hi, local);
  }
  bool hit = false;
  const double radius = other.shape->CoreRadius();
  ForEachTriangleInBox(*mesh.shape, lo, hi, [&](Vec3d a, Vec3d b, Vec3d c) {
    // The tree walk cannot be stopped from here, so later triangles just skip the GJK test.
    if (hit) return;
    btTriangleShape triangle(ToBt(a), ToBt(b), ToBt(c));
    hit = CoresOverlap(triangle, mesh.world, 0.0, *other.core, other.world, radius);
  });
  return hit;
}

}  // namespace

// d must have unit length. The placement holds no scale, so a distance measured in the local frame
// is also the world distance. Pass startsClear only when the start is known not to touch the
// shape, because the sweeps below rely on that.
std::optional<SweepHit> Sweep(const PlacedShape& placed, Vec3d o, Vec3d d, double maxDistance, double r,
                              bool isRay, bool startsClear) {
  const ScaledShape& s = *placed.shape;
  const Frame f = Frame::From(placed.world);
  const Vec3d lo = f.PointToLocal(o);
  const Vec3d ld = f.DirToLocal(d);
  if (!startsClear) {
    if (isRay) {
      // A ray that starts inside a solid shape does not hit it, while a sphere that starts in
      // contact reports distance 0 and a normal against its motion.
      if (ContainsLocal(s, lo)) return std::nullopt;
    } else {
      Vec3d closest;
      if (SphereTouchesLocal(s, lo, r, closest)) return SweepHit{0.0, f.PointToWorld(closest), -d};
    }
  }

  std::optional<double> t;
  Vec3d point, normal;
  // Reads t when called, so use it only once t holds a hit.
  auto contactCentre = [&] { return lo + ld * *t; };
  switch (s.kind) {
    case ColliderShape::Box: {
      t = SweepSphereVsBox(lo, ld, maxDistance, r, s.halfExtents);
      if (!t) return std::nullopt;
      const Vec3d c = contactCentre();
      point = ClosestPointOnBox(c, s.halfExtents);
      normal = NormalOrFallback(c - point, BoxFaceNormal(c, s.halfExtents));
      break;
    }
    case ColliderShape::Sphere: {
      t = SweepSphereVsSphere(lo, ld, maxDistance, r, Vec3d(0.0), s.radius);
      if (!t) return std::nullopt;
      // With r = 0.5, a sphere of radius 1 and a start at x = -5 moving along +x, t is 3.5 and the
      // centre stops at -1.5. The normal is then -x and the point lies at x = -1.
      normal = NormalOrFallback(contactCentre(), -ld);
      point = normal * s.radius;
      break;
    }
    case ColliderShape::Capsule: {
      t = SweepSphereVsCapsule(lo, ld, maxDistance, r, s.SegmentA(), s.SegmentB(), s.radius);
      if (!t) return std::nullopt;
      const Vec3d c = contactCentre();
      const Vec3d q = ClosestPointOnSegment(c, s.SegmentA(), s.SegmentB());
      normal = NormalOrFallback(c - q, -ld);
      point = q + normal * s.radius;
      break;
    }
    case ColliderShape::Mesh: {
      double best = Inf;
      Vec3d ta, tb, tc;
      auto visit = [&](Vec3d a, Vec3d b, Vec3d c) {
        // Triangles do not arrive nearest first, so all of them are tried, with the limit
        // shrinking to the best hit so far. On a tie the earlier triangle stays.
        if (auto hit = SweepSphereVsTriangle(lo, ld, std::min(best, maxDistance), r, a, b, c);
            hit && *hit < best) {
          best = *hit;
          ta = a, tb = b, tc = c;
        }
      };
      if (s.convex) {
        ForEachHullTriangle(s, visit);
      } else {
        ForEachTriangleAlong(s, lo, ld, maxDistance, r, visit);
      }
      if (best == Inf) return std::nullopt;
      t = best;
      const Vec3d c = contactCentre();
      point = ClosestPointOnTriangle(c, ta, tb, tc);
      normal = NormalOrFallback(c - point, TriangleNormalFacing(ta, tb, tc, ld));
      break;
    }
  }
  return SweepHit{*t, f.PointToWorld(point), f.DirToWorld(normal)};
}

bool OverlapsSphere(const PlacedShape& placed, Vec3d center, double r) {
  const Frame f = Frame::From(placed.world);
  Vec3d closest;
  return SphereTouchesLocal(*placed.shape, f.PointToLocal(center), r, closest);
}

bool Overlaps(const PlacedShape& a, const PlacedShape& b) {
  const ScaledShape& sa = *a.shape;
  const ScaledShape& sb = *b.shape;
  // Spheres go first because the closest-point test handles them against every kind, concave
  // meshes included. Concave meshes must then be dealt with before the last line, as they have no
  // core.
  if (sa.kind == ColliderShape::Sphere) return OverlapsSphere(b, ToGlmD(a.world.getOrigin()), sa.radius);
  if (sb.kind == ColliderShape::Sphere) return OverlapsSphere(a, ToGlmD(b.world.getOrigin()), sb.radius);
  if (sa.IsConcave() && sb.IsConcave()) return false;  // two triangle soups never touch
  if (sa.IsConcave()) return MeshOverlapsConvex(a, b);
  if (sb.IsConcave()) return MeshOverlapsConvex(b, a);
  return CoresOverlap(*a.core, a.world, sa.CoreRadius(), *b.core, b.world, sb.CoreRadius());
}

Aabb WorldBounds(const PlacedShape& placed) {
  const ScaledShape& s = *placed.shape;
  const Frame f = Frame::From(placed.world);
  // Absolute rotation entries give the half extents of the turned box: (2, 1, 1) turned 90 degrees
  // about z becomes (1, 2, 1).
  const glm::dmat3 absRot(glm::abs(f.rotation[0]), glm::abs(f.rotation[1]), glm::abs(f.rotation[2]));
  Vec3d center(0.0), extents(0.0);
  switch (s.kind) {
    case ColliderShape::Box:
      extents = s.halfExtents;
      break;
    case ColliderShape::Sphere:
      extents = Vec3d(s.radius);
      break;
    case ColliderShape::Capsule:
      extents[s.axis] = s.halfSegment;
      break;
    case ColliderShape::Mesh:
      if (s.meshOwner) {
        const Aabb local = s.meshOwner->LocalBounds();
        const Vec3d a = Vec3d(local.min) * s.meshScale, b = Vec3d(local.max) * s.meshScale;
        // The mesh need not be centred on its origin, and a negative scale swaps its corners,
        // hence the min and max.
        center = (glm::min(a, b) + glm::max(a, b)) * 0.5;
        extents = (glm::max(a, b) - glm::min(a, b)) * 0.5;
      }
      break;
  }
  Vec3d worldCenter = f.PointToWorld(center);
  Vec3d worldExtents = absRot * extents;
  // The radius reaches equally far in every direction, so it is added after the rotation. Rotated
  // with the extents, a radius of 0.5 would grow to about 0.71 at 45 degrees.
  if (s.kind == ColliderShape::Capsule) worldExtents += Vec3d(s.radius);
  return Aabb{glm::vec3(worldCenter - worldExtents), glm::vec3(worldCenter + worldExtents)};
}

}  // namespace skyrend::physics
