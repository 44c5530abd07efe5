/*
 * Checks mesh geometry by computing it independently of the code that built it. Built-in shapes go
 * through a shared helper that compares winding with normals, and their bounds are then measured.
 * Hand-built meshes cover normal recalculation, rejected triangle lists and shrinking the vertex
 * array.
 */
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/Errors.h"
#include "platform/render/MeshPrimitives.h"

namespace skyrend {
namespace {

// Every triangle's winding must agree with its vertex normals (clockwise seen from outside), and, for a
// closed shape around the origin, point away from it.
void ExpectOutwardAndConsistent(const Mesh& m, bool closed) {
  const auto& v = m.Vertices();
  const auto& n = m.Normals();
  const auto& t = m.Triangles();
  ASSERT_EQ(n.size(), v.size());
  ASSERT_EQ(t.size() % 3, 0u);
  ASSERT_GT(t.size(), 0u);
  for (size_t i = 0; i < t.size(); i += 3) {
    // The cross product of two edges points to the side from which the triangle looks clockwise;
    // its length is zero when the corners are collinear or coincide.
    glm::vec3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    ASSERT_GT(glm::length(face), 0.0f) << m.Name() << " has an empty triangle at " << i;
    glm::vec3 normals = n[t[i]] + n[t[i + 1]] + n[t[i + 2]];
    EXPECT_GT(glm::dot(face, normals), 0.0f) << m.Name() << " triangle " << i;
    if (closed) {
      glm::vec3 centre = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
      // With the origin inside the shape, the triangle's centre is itself an outward direction. An
      // open plane has no inside, so it skips this check.
      EXPECT_GT(glm::dot(face, centre), 0.0f) << m.Name() << " triangle " << i << " faces inwards";
    }
  }
}

TEST(MeshTest, PrimitivesAreWoundOutwardsWithMatchingNormalsAndSizes) {
  struct Case {
    std::shared_ptr<Mesh> mesh;
    bool closed;
    glm::vec3 size;
  };
  const Case cases[] = {
      {MeshPrimitives::Box({2, 4, 6}), true, {2, 4, 6}},
      {MeshPrimitives::Cylinder(1.0f, 3.0f, 8), true, {2, 3, 2}},
      {MeshPrimitives::Cone(1.0f, 2.0f, 8), true, {2, 2, 2}},
      {MeshPrimitives::Sphere(2.0f, 12, 8), true, {4, 4, 4}},
      {MeshPrimitives::Capsule(0.5f, 3.0f, 12, 4), true, {1, 3, 1}},
      {MeshPrimitives::Plane({4, 2}, 3), false, {4, 0, 2}},
  };
  for (const Case& c : cases) {
    ExpectOutwardAndConsistent(*c.mesh, c.closed);
    glm::vec3 size = c.mesh->Bounds().Size();
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(size[k], c.size[k], 1e-4f) << c.mesh->Name() << " axis " << k;
  }
}

TEST(MeshTest, PrimitiveNamesAndBadSizes) {
  EXPECT_EQ(MeshPrimitives::ByName("CUBE")->Name(), "Box");
  EXPECT_EQ(MeshPrimitives::ByName("capsule")->Name(), "Capsule");
  EXPECT_EQ(MeshPrimitives::ByName("teapot"), nullptr);
  EXPECT_THROW(MeshPrimitives::Box({1, 0, 1}), ArgumentOutOfRangeError);
  EXPECT_THROW(MeshPrimitives::Sphere(-1.0f), ArgumentOutOfRangeError);
  // NaN compares false with everything, so a plain test for sizes at or below zero would let it
  // through.
  EXPECT_THROW(MeshPrimitives::Cylinder(1.0f, NAN), ArgumentOutOfRangeError);
}

TEST(MeshTest, RuntimeFanGetsRecomputedNormalsAndRejectsBadTriangles) {
  // A vision-cone style fan in the ground plane, wound clockwise seen from above.
  Mesh m("View Mesh");
  const glm::vec3 points[] = {{0, 0, 0}, {-1, 0, 1}, {0, 0, 1.4f}, {1, 0, 1}};
  const std::uint32_t fan[] = {0, 1, 2, 0, 2, 3};
  m.SetVertices(points);
  m.SetTriangles(fan);
  m.RecalculateNormals();
  // Both triangles have a cross product of (0, 1.4, 0), so every vertex normal comes out straight
  // up.
  for (const auto& n : m.Normals()) EXPECT_NEAR(glm::distance(n, glm::vec3(0, 1, 0)), 0.0f, 1e-6f);

  const std::uint32_t notTriples[] = {0, 1};
  const std::uint32_t pastTheEnd[] = {0, 1, 4};
  auto before = m.Version();
  EXPECT_THROW(m.SetTriangles(notTriples), ArgumentError);
  // Four vertices allow indices 0 to 3, so 4 is refused. A refused list leaves the old triangles
  // and the version as they were.
  EXPECT_THROW(m.SetTriangles(pastTheEnd), ArgumentError);
  EXPECT_EQ(m.TriangleCount(), 2);
  EXPECT_EQ(m.Version(), before);

  // Fewer vertices: triangles that would point past them go, the rest of the data follows the count.
  m.SetVertices(std::span(points, 2));
  // Both triangles use index 2, which no longer exists with two vertices left, so neither
  // survives.
  EXPECT_EQ(m.TriangleCount(), 0);
  EXPECT_EQ(m.Normals().size(), 2u);
  EXPECT_GT(m.Version(), before);
}

TEST(MeshTest, UnusedVerticesGetAnUpNormalInsteadOfNaN) {
  Mesh m;
  // Three coincident corners give a zero face normal and the fourth vertex belongs to no triangle.
  // Normalising either zero sum would divide zero by zero.
  const glm::vec3 points[] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {5, 5, 5}};
  const std::uint32_t degenerate[] = {0, 1, 2};
  m.SetVertices(points);
  m.SetTriangles(degenerate);
  m.RecalculateNormals();
  for (const auto& n : m.Normals()) EXPECT_EQ(n, glm::vec3(0, 1, 0));
}

}  // namespace
}  // namespace skyrend
