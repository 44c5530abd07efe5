#include "platform/physics/internal/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace skyrend::physics {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();

// Entry distance of the ray into a sphere; 0 when it starts inside.
double RayEntersSphere(Vec3d o, Vec3d d, Vec3d center, double radius) {
  const Vec3d m = o - center;
  const double b = glm::dot(m, d);
  const double c = glm::dot(m, m) - radius * radius;
  if (c <= 0.0) return 0.0;
  if (b > 0.0) return Inf;
  const double disc = b * b - c;
  if (disc < 0.0) return Inf;
  return std::max(0.0, -b - std::sqrt(disc));
}

// Entry distance of the ray into a capsule (segment a-b inflated by radius); Inf when it misses.
double RayEntersCapsule(Vec3d o, Vec3d d, Vec3d a, Vec3d b, double radius) {
  double best = std::min(RayEntersSphere(o, d, a, radius), RayEntersSphere(o, d, b, radius));
  const Vec3d ba = b - a;
  const double baba = glm::dot(ba, ba);
  if (baba <= 1e-24) return best;
  const Vec3d oa = o - a;
  const double bard = glm::dot(ba, d);
  const double baoa = glm::dot(ba, oa);
  const double rdoa = glm::dot(d, oa);
  const double oaoa = glm::dot(oa, oa);
  const double qa = baba - bard * bard;
  if (qa <= 1e-12 * baba) return best;  // parallel to the axis: only the end caps can be entered
  const double qb = baba * rdoa - baoa * bard;
  const double qc = baba * oaoa - baoa * baoa - radius * radius * baba;
  const double h = qb * qb - qa * qc;
  if (h < 0.0) return best;
  const double t = (-qb - std::sqrt(h)) / qa;
  const double y = baoa + t * bard;
  if (t >= 0.0 && y > 0.0 && y < baba) best = std::min(best, t);
  return best;
}

std::optional<double> Within(double t, double maxT) {
  if (t <= maxT) return t;
  return std::nullopt;
}

}  // namespace

std::optional<double> SweepSphereVsSphere(Vec3d o, Vec3d d, double maxT, double r, Vec3d center,
                                          double radius) {
  return Within(RayEntersSphere(o, d, center, radius + r), maxT);
}

std::optional<double> SweepSphereVsCapsule(Vec3d o, Vec3d d, double maxT, double r, Vec3d a, Vec3d b,
                                           double radius) {
  return Within(RayEntersCapsule(o, d, a, b, radius + r), maxT);
}

// The box inflated by r is a rounded box. Enter the box grown by r on every side; where the entry point lies
// beyond the real box on two axes it is next to an edge (a capsule), on three next to a corner (three
// capsules meet there); otherwise the entry is on a flat face and exact as it stands.
std::optional<double> SweepSphereVsBox(Vec3d o, Vec3d d, double maxT, double r, Vec3d h) {
  const Vec3d e = h + Vec3d(r);
  double tmin = 0.0;
  double tmax = maxT;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-15) {
      if (o[i] < -e[i] || o[i] > e[i]) return std::nullopt;
      continue;
    }
    const double inv = 1.0 / d[i];
    double t1 = (-e[i] - o[i]) * inv;
    double t2 = (e[i] - o[i]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return std::nullopt;
  }
  if (r <= 0.0) return tmin;
  const Vec3d p = o + d * tmin;
  int outside = 0;
  int insideAxis = -1;
  Vec3d corner;
  for (int i = 0; i < 3; ++i) {
    corner[i] = p[i] < 0.0 ? -h[i] : h[i];
    if (p[i] < -h[i] || p[i] > h[i]) {
      ++outside;
    } else {
      insideAxis = i;
    }
  }
  if (outside <= 1) return tmin;
  double best = Inf;
  if (outside == 2) {
    Vec3d a = corner, b = corner;
    a[insideAxis] = -h[insideAxis];
    b[insideAxis] = h[insideAxis];
    best = RayEntersCapsule(o, d, a, b, r);
  } else {
    for (int i = 0; i < 3; ++i) {
      Vec3d b = corner;
      b[i] = -b[i];
      best = std::min(best, RayEntersCapsule(o, d, corner, b, r));
    }
  }
  return Within(best, maxT);
}

std::optional<double> SweepSphereVsTriangle(Vec3d o, Vec3d d, double maxT, double r, Vec3d a, Vec3d b,
                                            Vec3d c) {
  Vec3d n = glm::cross(b - a, c - a);
  const double len = glm::length(n);
  if (len > 1e-20) {
    n /= len;
    const double dist = glm::dot(o - a, n);
    const double side = dist >= 0.0 ? 1.0 : -1.0;
    const double approach = glm::dot(d, n) * side;
    if (approach < -1e-15) {
      const double t = (dist * side - r) / -approach;
      if (t >= 0.0) {
        if (t > maxT) return std::nullopt;  // not even the plane is reached
        // Where the sphere touches the plane; inside the triangle that contact is the first one.
        const Vec3d p = o + d * t - n * (side * r);
        const double tol = -1e-9 * len;
        if (glm::dot(glm::cross(b - a, p - a), n) >= tol && glm::dot(glm::cross(c - b, p - b), n) >= tol &&
            glm::dot(glm::cross(a - c, p - c), n) >= tol)
          return t;
      }
    }
  }
  if (r <= 0.0) return std::nullopt;
  const double best = std::min(
      {RayEntersCapsule(o, d, a, b, r), RayEntersCapsule(o, d, b, c, r), RayEntersCapsule(o, d, c, a, r)});
  return Within(best, maxT);
}

Vec3d ClosestPointOnBox(Vec3d p, Vec3d h) {
  return glm::clamp(p, -h, h);
}

Vec3d ClosestPointOnSegment(Vec3d p, Vec3d a, Vec3d b) {
  const Vec3d ab = b - a;
  const double len2 = glm::dot(ab, ab);
  if (len2 <= 1e-24) return a;
  const double t = std::clamp(glm::dot(p - a, ab) / len2, 0.0, 1.0);
  return a + ab * t;
}

// Voronoi regions of the triangle, after Ericson, Real-Time Collision Detection 5.1.5.
Vec3d ClosestPointOnTriangle(Vec3d p, Vec3d a, Vec3d b, Vec3d c) {
  const Vec3d ab = b - a, ac = c - a, ap = p - a;
  const double d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0.0 && d2 <= 0.0) return a;
  const Vec3d bp = p - b;
  const double d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0.0 && d4 <= d3) return b;
  const double vc = d1 * d4 - d3 * d2;
  if (vc <= 0.0 && d1 >= 0.0 && d3 <= 0.0) return a + ab * (d1 / (d1 - d3));
  const Vec3d cp = p - c;
  const double d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0.0 && d5 <= d6) return c;
  const double vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0 && d2 >= 0.0 && d6 <= 0.0) return a + ac * (d2 / (d2 - d6));
  const double va = d3 * d6 - d5 * d4;
  if (va <= 0.0 && (d4 - d3) >= 0.0 && (d5 - d6) >= 0.0)
    return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const double sum = va + vb + vc;
  if (std::abs(sum) <= 1e-300) return a;  // degenerate triangle
  const double denom = 1.0 / sum;
  return a + ab * (vb * denom) + ac * (vc * denom);
}

Vec3d BoxFaceNormal(Vec3d p, Vec3d h) {
  int axis = 0;
  double best = -Inf;
  for (int i = 0; i < 3; ++i) {
    const double s = h[i] > 0.0 ? std::abs(p[i]) / h[i] : Inf;
    if (s > best) {
      best = s;
      axis = i;
    }
  }
  Vec3d n(0.0);
  n[axis] = p[axis] < 0.0 ? -1.0 : 1.0;
  return n;
}

Vec3d TriangleNormalFacing(Vec3d a, Vec3d b, Vec3d c, Vec3d d) {
  Vec3d n = glm::cross(b - a, c - a);
  const double len = glm::length(n);
  if (len <= 1e-20) return -d;
  n /= len;
  return glm::dot(n, d) > 0.0 ? -n : n;
}

}  // namespace skyrend::physics
