#pragma once
// Exact geometry behind the queries, in double precision and in a shape's own frame (the shape centred at the
// origin, its axes along the frame's). A "sweep" moves a sphere of radius r from o along the unit direction
// d; it returns the travelled distance t in [0, maxT] at which the sphere first touches the shape, provided
// the start sphere does not already touch it (callers test that first). Radius 0 makes it a ray.
#include <glm/vec3.hpp>
#include <optional>

namespace skyrend::physics {

using Vec3d = glm::dvec3;

std::optional<double> SweepSphereVsSphere(Vec3d o, Vec3d d, double maxT, double r, Vec3d center,
                                          double radius);
std::optional<double> SweepSphereVsCapsule(Vec3d o, Vec3d d, double maxT, double r, Vec3d a, Vec3d b,
                                           double radius);
// Box centred at the origin with the given half extents.
std::optional<double> SweepSphereVsBox(Vec3d o, Vec3d d, double maxT, double r, Vec3d halfExtents);
// Two-sided triangle.
std::optional<double> SweepSphereVsTriangle(Vec3d o, Vec3d d, double maxT, double r, Vec3d a, Vec3d b,
                                            Vec3d c);

Vec3d ClosestPointOnBox(Vec3d p, Vec3d halfExtents);
Vec3d ClosestPointOnSegment(Vec3d p, Vec3d a, Vec3d b);
Vec3d ClosestPointOnTriangle(Vec3d p, Vec3d a, Vec3d b, Vec3d c);
// Outward normal of the box face nearest to p (p on or near the surface).
Vec3d BoxFaceNormal(Vec3d p, Vec3d halfExtents);
// Unit normal of the triangle turned against d (for a ray's hit on a two-sided triangle).
Vec3d TriangleNormalFacing(Vec3d a, Vec3d b, Vec3d c, Vec3d d);

}  // namespace skyrend::physics
