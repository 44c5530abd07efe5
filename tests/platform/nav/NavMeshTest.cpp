/*
 * Puts queries to baked meshes and compares the answers with distances worked out by hand: nearest
 * point, path, and ray along the surface. Most of the expected numbers come from the agent radius,
 * which pulls the walkable edge 0.5 m in from the floor's border and from the hole. Misses matter
 * as much as hits, because callers read the output structures after a failed query too. The last
 * test covers data that must never become a mesh.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>

#include "platform/Errors.h"
#include "platform/nav/NavTestGeometry.h"

namespace skyrend {
namespace {

constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class NavMeshTest : public testing::Test {
 protected:
  // Gtest makes a new fixture object for each test, so each test bakes its own square.
  std::shared_ptr<NavMesh> _square = navtest::Bake(navtest::FlatSquare());
};

TEST_F(NavMeshTest, SampleFindsTheNearestPointInsideASphereNotABox) {
  // The slanted cases work the same way in height: (10.2, 0.8, 5) is 0.7 out and 0.8 up from the
  // edge at (9.5, 0, 5), which is 1.06 m, so radius 1 misses and 1.1 hits.
  struct Case {
    const char* name;
    glm::vec3 position;
    float maxDistance;
    bool hits;
    glm::vec3 expected;
  };
  // The corner (10.3, 0, 10.3) lies 0.8 + 0.8 off the walkable corner (9.5, 0, 9.5): inside a 1 m box, 1.13 m
  // away.
  const Case cases[] = {
      {"1.5 above, radius 1", {5, 1.5f, 5}, 1.0f, false, {}},
      {"1.5 above, radius 2", {5, 1.5f, 5}, 2.0f, true, {5, 0, 5}},
      {"off the corner, radius 1", {10.3f, 0, 10.3f}, 1.0f, false, {}},
      {"off the corner, radius 1.2", {10.3f, 0, 10.3f}, 1.2f, true, {9.5f, 0, 9.5f}},
      {"off the side, up and out", {10.2f, 0.8f, 5}, 1.0f, false, {}},
      {"off the side, up and out, radius 1.1", {10.2f, 0.8f, 5}, 1.1f, true, {9.5f, 0, 5}},
      {"negative radius", {5, 0, 5}, -1.0f, false, {}},
      {"NaN radius", {5, 0, 5}, kNaN, false, {}},
      {"NaN position", {kNaN, 0, 5}, 1.0f, false, {}},
      {"infinite position", {Inf, Inf, Inf}, 3.0f, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavHit hit;
    EXPECT_EQ(_square->SamplePosition(c.position, c.maxDistance, NavAreas::AllAreas, &hit), c.hits);
    // The output is filled in on a miss as well, so its flag must agree with the return value.
    EXPECT_EQ(hit.hit, c.hits);
    if (c.hits) {
      EXPECT_NEAR(hit.position.x, c.expected.x, 0.02f);
      EXPECT_NEAR(hit.position.y, c.expected.y, 0.02f);
      EXPECT_NEAR(hit.position.z, c.expected.z, 0.02f);
      EXPECT_NEAR(hit.distance, glm::distance(c.position, hit.position), 1e-4f);
      EXPECT_EQ(hit.mask, NavAreas::MaskOf(NavAreas::Walkable));
    } else {
      // Callers detect a miss by the infinite position.
      EXPECT_TRUE(std::isinf(hit.position.x) && std::isinf(hit.position.y) && std::isinf(hit.position.z));
      // The check above accepts either sign; callers are promised positive infinity.
      EXPECT_GT(hit.position.x, 0.0f);
    }
  }
  // The box alone would have taken the corner point.
  EXPECT_TRUE(_square->FindNearest({10.3f, 0, 10.3f}, glm::vec3(1.0f), NavAreas::AllAreas).Valid());
}

TEST_F(NavMeshTest, SampleAndPathsKeepToTheAreaMask) {
  // Two areas share the edge x = 5. The agent radius is not taken off between them, so each
  // reaches right up to the border.
  NavMeshSource source;
  navtest::AddQuad(source, 0, 0, 5, 10, 0, NavAreas::Walkable);
  navtest::AddQuad(source, 5, 0, 10, 10, 0, 3);
  auto mesh = navtest::Bake(source);
  ASSERT_TRUE(mesh);
  const std::uint32_t walkable = NavAreas::MaskOf(NavAreas::Walkable), third = NavAreas::MaskOf(3);

  NavHit hit;
  // The border is 2.5 m from x = 7.5, too far for radius 1 and within reach of radius 3.
  EXPECT_FALSE(mesh->SamplePosition({7.5f, 0, 5}, 1, walkable, &hit));
  ASSERT_TRUE(mesh->SamplePosition({7.5f, 0, 5}, 3, walkable, &hit));
  EXPECT_NEAR(hit.position.x, 5.0f, 0.05f);
  EXPECT_EQ(hit.mask, walkable);
  ASSERT_TRUE(mesh->SamplePosition({7.5f, 0, 5}, 1, third, &hit));
  EXPECT_NEAR(hit.position.x, 7.5f, 0.02f);
  EXPECT_EQ(hit.mask, third);
  // No polygon carries area 4, and an empty mask admits none, though the point lies on the floor.
  EXPECT_FALSE(mesh->SamplePosition({2.5f, 0, 5}, 1, NavAreas::MaskOf(4), &hit));
  EXPECT_FALSE(mesh->SamplePosition({2.5f, 0, 5}, 1, 0u, &hit));

  NavPath path;
  ASSERT_TRUE(mesh->CalculatePath({2, 0, 5}, {8, 0, 5}, NavAreas::AllAreas, &path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  EXPECT_NEAR(path.Length(), 6.0f, 0.05f);
  // The far end has no point of the mask near it; one just over the border snaps back to it.
  EXPECT_FALSE(mesh->CalculatePath({2, 0, 5}, {8, 0, 5}, walkable, &path));
  // The path object still holds the complete result from above, so a failed query has to overwrite
  // the status.
  EXPECT_EQ(path.status, NavPathStatus::Invalid);
  // The end lies 0.8 m past the border and is pulled back to x = 5; the end at x = 8 was 3 m past
  // it, too far to snap.
  ASSERT_TRUE(mesh->CalculatePath({2, 0, 5}, {5.8f, 0, 5}, walkable, &path));
  EXPECT_NEAR(path.corners.back().x, 5.0f, 0.05f);
}

TEST_F(NavMeshTest, PathGoesAroundTheHole) {
  auto mesh = navtest::Bake(navtest::LFloorWithHole());
  ASSERT_TRUE(mesh);
  NavPath path;
  // Each slanted leg is 1.5 by 2.5 m, so 2.92 m, and the side of the hole adds 5. Start and end
  // lie level with the hole's middle, so both ways round are equally long and the test can't say
  // which is taken.
  ASSERT_TRUE(mesh->CalculatePath({2, 0, 4}, {10, 0, 4}, NavAreas::AllAreas, &path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  // On paper: round the eroded hole's corners (3.5, 1.5) and (8.5, 1.5), or their mirror images: 10.83 m.
  EXPECT_NEAR(path.Length(), 10.83f, 0.3f);
  EXPECT_NEAR(glm::distance(path.corners.front(), glm::vec3(2, 0, 4)), 0.0f, 0.05f);
  EXPECT_NEAR(glm::distance(path.corners.back(), glm::vec3(10, 0, 4)), 0.0f, 0.05f);
  // Corners alone could all be valid while a segment cuts across the hole, so points along each
  // segment are tested against the hole's true outline, without the agent radius.
  for (std::size_t i = 1; i < path.corners.size(); ++i) {
    for (float t = 0; t <= 1.0f; t += 0.05f) {
      glm::vec3 p = glm::mix(path.corners[i - 1], path.corners[i], t);
      EXPECT_FALSE(navtest::InsideRect(p, 4, 2, 8, 6)) << p.x << ", " << p.z;
    }
  }
  // Into the narrow arm: round the L's inner corner.
  ASSERT_TRUE(mesh->CalculatePath({10, 0, 7}, {3, 0, 13}, NavAreas::AllAreas, &path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  // The straight line is 9.22 m long but crosses x = 6 at z = 10.4, beyond the wide arm's end at z
  // = 8, so a path that stays on the floor must be longer.
  EXPECT_GT(path.Length(), glm::distance(glm::vec3(10, 0, 7), glm::vec3(3, 0, 13)));
}

TEST_F(NavMeshTest, PathToAPointOffTheMeshIsInvalid) {
  NavPath path;
  EXPECT_FALSE(_square->CalculatePath({5, 0, 5}, {50, 0, 50}, NavAreas::AllAreas, &path));
  EXPECT_EQ(path.status, NavPathStatus::Invalid);
  EXPECT_TRUE(path.corners.empty());
  EXPECT_FALSE(_square->CalculatePath({5, 0, 5}, {Inf, Inf, Inf}, NavAreas::AllAreas, &path));
}

TEST_F(NavMeshTest, RaycastStopsAtTheEdgeWithItsNormal) {
  NavHit hit;
  // True means the ray was blocked. It runs from x = 5 to the walkable edge at 9.5, hence 4.5 m,
  // and the normal points back into the mesh.
  ASSERT_TRUE(_square->Raycast({5, 0, 5}, {15, 0, 5}, NavAreas::AllAreas, &hit));
  EXPECT_TRUE(hit.hit);
  EXPECT_NEAR(hit.position.x, 9.5f, 0.02f);
  EXPECT_NEAR(hit.position.z, 5.0f, 0.02f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
  EXPECT_NEAR(hit.distance, 4.5f, 0.02f);

  // False means the way is clear. The position is then the ray's end, brought down from y = 0.2 to
  // the floor.
  EXPECT_FALSE(_square->Raycast({2, 0, 5}, {8, 0.2f, 6}, NavAreas::AllAreas, &hit));
  EXPECT_FALSE(hit.hit);
  EXPECT_NEAR(hit.position.x, 8.0f, 1e-3f);
  EXPECT_NEAR(hit.position.y, 0.0f, 0.02f);

  // Started off the mesh: blocked where it stands.
  ASSERT_TRUE(_square->Raycast({50, 0, 50}, {5, 0, 5}, NavAreas::AllAreas, &hit));
  EXPECT_EQ(hit.position, glm::vec3(50, 0, 50));

  auto holed = navtest::Bake(navtest::LFloorWithHole());
  // The hole begins at x = 4, and the agent radius stops the ray at 3.5.
  ASSERT_TRUE(holed->Raycast({2, 0, 4}, {10, 0, 4}, NavAreas::AllAreas, &hit));
  EXPECT_NEAR(hit.position.x, 3.5f, 0.05f);
}

TEST_F(NavMeshTest, EmptyOrUnsoundDataIsRefused) {
  EXPECT_THROW(NavMesh{NavMeshData{}}, InvalidOperationError);
  // Four bytes are too few even for a tile header, so the size must be checked before any field is
  // read.
  EXPECT_THROW((NavMesh{NavMeshData({1, 2, 3, 4}, 0, NavBuildSettings{})}), InvalidOperationError);
}

}  // namespace
}  // namespace skyrend
