/*
 * Bakes small hand-made floors, walls and volumes and judges the mesh by querying it. Geometry
 * goes into a NavMeshSource and is built; SamplePosition then shows where walkable ground lies,
 * and CalculatePath whether two places connect. The reach given to each sample matters, since it
 * decides which surfaces could answer. Expected numbers follow from an agent of 0.5 m radius and 2
 * m height with a 45 degree slope limit. Tests of failure or progress call the builder directly to
 * read its result.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavTestGeometry.h"

namespace skyrend {
namespace {

using navtest::AddQuad;

TEST(NavMeshBuilderTest, FlatSquareBuildsWithEitherWindingAndKeepsTheAgentRadiusFromItsEdges) {
  for (bool flipped : {false, true}) {
    SCOPED_TRACE(flipped ? "normal down" : "normal up");
    auto mesh = navtest::Bake(navtest::FlatSquare(flipped));
    ASSERT_TRUE(mesh);
    NavHit hit;
    ASSERT_TRUE(mesh->SamplePosition({5, 0.3f, 5}, 1, NavAreas::AllAreas, &hit));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.02f);
    // From just inside the outer edge the nearest walkable point is the eroded edge.
    ASSERT_TRUE(mesh->SamplePosition({0.1f, 0, 5}, 1, NavAreas::AllAreas, &hit));
    EXPECT_NEAR(hit.position.x, 0.5f, 0.02f);
    // Near a corner both axes are pulled in: from 9.9 to 9.5 on each is 0.57 m, within the 1 m
    // reach.
    ASSERT_TRUE(mesh->SamplePosition({9.9f, 0, 9.9f}, 1, NavAreas::AllAreas, &hit));
    EXPECT_NEAR(hit.position.x, 9.5f, 0.02f);
    EXPECT_NEAR(hit.position.z, 9.5f, 0.02f);
  }
}

TEST(NavMeshBuilderTest, RaisedFloorsLieWithinHalfACellHeightOfTheirGeometry) {
  NavMeshSource source;
  AddQuad(source, 0, 0, 10, 10, 0.0f);
  AddQuad(source, 20, 0, 30, 10, 1.234f);
  auto mesh = navtest::Bake(source);
  ASSERT_TRUE(mesh);
  NavHit hit;
  ASSERT_TRUE(mesh->SamplePosition({25, 1.5f, 5}, 1, NavAreas::AllAreas, &hit));
  // Heights are voxelised in steps of cellHeight, so half a step of error is allowed, plus a
  // little for float rounding.
  EXPECT_NEAR(hit.position.y, 1.234f, 0.5f * source.Settings().cellHeight + 1e-3f);
}

TEST(NavMeshBuilderTest, SourcesWithNothingWalkableFailWithNoWalkableSurface) {
  struct Case {
    const char* name;
    NavMeshSource source;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", NavMeshSource{}});
  {
    NavMeshSource wall;
    // Both triangles lie in the plane z = 0, so the wall has no surface to stand on.
    wall.AddTriangle({0, 0, 0}, {0, 3, 0}, {10, 0, 0});
    wall.AddTriangle({10, 0, 0}, {0, 3, 0}, {10, 3, 0});
    cases.push_back({"vertical wall only", wall});
  }
  {
    NavMeshSource excluded;
    AddQuad(excluded, 0, 0, 10, 10, 0, NavAreas::NotWalkable);
    cases.push_back({"floor marked Not Walkable", excluded});
  }
  {
    NavMeshSource steep;  // rises 2 m per metre: about 63 degrees, over the 45 allowed
    steep.AddTriangle({0, 0, 0}, {0, 20, 10}, {10, 20, 10});
    steep.AddTriangle({0, 0, 0}, {10, 20, 10}, {10, 0, 0});
    cases.push_back({"ramp too steep", steep});
  }
  {
    NavMeshSource narrow;  // 0.8 m wide: nothing is left once 0.5 m is kept from both edges
    AddQuad(narrow, 0, 0, 0.8f, 20);
    cases.push_back({"strip narrower than the agent", narrow});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavBuildResult result = NavMeshBuilder::Build(c.source);
    EXPECT_FALSE(result.Succeeded());
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(result.error.rfind("no walkable surface", 0), 0u) << result.error;
    // A failed build must not hand back a partly filled mesh.
    EXPECT_TRUE(result.data.Empty());
  }
}

TEST(NavMeshBuilderTest, FloorUnderALowCeilingIsNotWalkable) {
  // The slab overhangs the floor by 1 m on every side, so no strip at the floor's rim is left
  // under open sky.
  NavMeshSource source = navtest::FlatSquare();
  // 1 m of headroom for a 2 m agent; the slab's own top stays walkable.
  AddQuad(source, -1, -1, 11, 11, 1.0f, NavAreas::Walkable, true);
  auto mesh = navtest::Bake(source);
  ASSERT_TRUE(mesh);
  // The reach of 0.5 is less than the 1 m gap, so the slab's top cannot answer for the floor.
  EXPECT_FALSE(mesh->SamplePosition({5, 0, 5}, 0.5f, NavAreas::AllAreas, nullptr));
  NavHit hit;
  ASSERT_TRUE(mesh->SamplePosition({5, 1.2f, 5}, 0.5f, NavAreas::AllAreas, &hit));
  EXPECT_NEAR(hit.position.y, 1.0f, 0.06f);
}

TEST(NavMeshBuilderTest, BadSettingsFailNamingTheSetting) {
  struct Case {
    const char* field;
    void (*apply)(NavBuildSettings&);
  };
  // Each case spoils one field, so the error has one setting to name. A slope limit of 90 degrees
  // would admit vertical walls, and NaN slips past checks such as "value <= 0".
  const Case cases[] = {
      {"agentRadius", [](NavBuildSettings& s) { s.agentRadius = -1; }},
      {"agentHeight", [](NavBuildSettings& s) { s.agentHeight = 0; }},
      {"agentMaxSlope", [](NavBuildSettings& s) { s.agentMaxSlope = 90; }},
      {"cellSize", [](NavBuildSettings& s) { s.cellSize = 0; }},
      {"cellHeight", [](NavBuildSettings& s) { s.cellHeight = std::numeric_limits<float>::quiet_NaN(); }},
      {"agentMaxClimb", [](NavBuildSettings& s) { s.agentMaxClimb = 5; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    NavMeshSource source = navtest::FlatSquare();
    // Changes the source's settings in place; the source is made anew for each case, so no bad
    // value carries over.
    c.apply(source.Settings());
    NavBuildResult result = NavMeshBuilder::Build(source);
    EXPECT_FALSE(result.Succeeded());
    EXPECT_NE(result.error.find("invalid build settings"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(c.field), std::string::npos) << result.error;
  }
}

TEST(NavMeshBuilderTest, ProgressRisesFromZeroToOne) {
  // The stage name arrives as a string_view, which may not outlive the callback, so a copy is
  // stored.
  std::vector<std::pair<float, std::string>> reports;
  NavBuildResult result = NavMeshBuilder::Build(
      navtest::LFloorWithHole(),
      [&](float fraction, std::string_view stage) { reports.emplace_back(fraction, std::string(stage)); });
  ASSERT_TRUE(result.Succeeded()) << result.error;
  ASSERT_GE(reports.size(), 3u);
  EXPECT_EQ(reports.front().first, 0.0f);
  EXPECT_EQ(reports.back().first, 1.0f);
  // Strictly rising: a stage that reports the same fraction twice fails too.
  for (std::size_t i = 1; i < reports.size(); ++i) {
    EXPECT_GT(reports[i].first, reports[i - 1].first) << reports[i].second;
    EXPECT_FALSE(reports[i].second.empty());
  }
}

TEST(NavMeshBuilderTest, NotWalkableOverlayCarvesTheGroundUnderIt) {
  NavMeshSource source = navtest::FlatSquare();
  // The band runs past the square at both ends in z, so it cuts the ground into two separate
  // halves.
  AddQuad(source, 4, -1, 6, 11, 0.05f, NavAreas::NotWalkable);
  auto mesh = navtest::Bake(source);
  ASSERT_TRUE(mesh);
  // With the agent radius kept, the nearest ground is at x = 3.5 or 6.5, 1.5 m away and beyond the
  // reach of 1.
  EXPECT_FALSE(mesh->SamplePosition({5, 0, 5}, 1, NavAreas::AllAreas, nullptr));
  // The agent keeps its radius from the band as from any edge.
  NavHit hit;
  ASSERT_TRUE(mesh->SamplePosition({4.2f, 0, 5}, 1, NavAreas::AllAreas, &hit));
  EXPECT_NEAR(hit.position.x, 3.5f, 0.02f);
  NavPath path;
  // The call succeeds although the goal is cut off; only the status tells. The path ends at the
  // near edge, 4 - 0.5 = 3.5.
  ASSERT_TRUE(mesh->CalculatePath({2, 0, 5}, {8, 0, 5}, NavAreas::AllAreas, &path));
  EXPECT_EQ(path.status, NavPathStatus::Partial);
  EXPECT_NEAR(path.corners.back().x, 3.5f, 0.05f);
}

TEST(NavMeshBuilderTest, VolumesRemoveTheIslandInsideASolidBoxOrRetagSurfaces) {
  NavMeshSource source;
  AddQuad(source, 0, 0, 20, 20);
  // The roof leaves 3 m of headroom inside, more than the 2 m agent needs, so height alone does
  // not rule that ground out.
  navtest::AddBox(source, {5, 0, 5}, {10, 3, 10});
  {
    // Recast alone keeps the ground inside the box: an island nobody can reach.
    auto mesh = navtest::Bake(source);
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(mesh->SamplePosition({7.5f, 0, 7.5f}, 0.5f, NavAreas::AllAreas, nullptr));
  }
  NavMeshSource solid = source;
  // The volume matches the box's footprint but stops at 2.5, below the roof at 3, so the ground
  // inside goes and the roof stays.
  solid.AddVolume({{{5, 5}, {5, 10}, {10, 10}, {10, 5}}, -1.0f, 2.5f, NavAreas::NotWalkable});
  // Volumes must count towards the hash, or two sources that bake differently would look the same.
  EXPECT_NE(solid.Hash(), source.Hash());
  auto mesh = navtest::Bake(solid);
  ASSERT_TRUE(mesh);
  EXPECT_FALSE(mesh->SamplePosition({7.5f, 0, 7.5f}, 1.0f, NavAreas::AllAreas, nullptr));
  NavHit hit;
  ASSERT_TRUE(mesh->SamplePosition({7.5f, 3.2f, 7.5f}, 0.5f, NavAreas::AllAreas, &hit))
      << "the roof is above the volume";
  EXPECT_NEAR(hit.position.y, 3.0f, 0.06f);
  // Outside, the agent keeps its radius from the box's side: 5 - 0.5 = 4.5.
  ASSERT_TRUE(mesh->SamplePosition({4.8f, 0, 7.5f}, 1.0f, NavAreas::AllAreas, &hit));
  EXPECT_NEAR(hit.position.x, 4.5f, 0.02f);

  NavMeshSource tagged = navtest::FlatSquare();
  // Any other area retags ground where NotWalkable removes it: the floor at y = 0 lies within -1
  // to 1, so x 0 to 3 becomes area 4.
  tagged.AddVolume({{{0, 0}, {0, 10}, {3, 10}, {3, 0}}, -1.0f, 1.0f, 4});
  auto taggedMesh = navtest::Bake(tagged);
  ASSERT_TRUE(taggedMesh->SamplePosition({2, 0, 5}, 0.5f, NavAreas::MaskOf(4), &hit));
  // The plain floor starts at x = 3, 1 m away and out of reach, so the mask has nothing else to
  // find.
  EXPECT_FALSE(taggedMesh->SamplePosition({2, 0, 5}, 0.5f, NavAreas::MaskOf(NavAreas::Walkable), nullptr));
  EXPECT_TRUE(taggedMesh->SamplePosition({5, 0, 5}, 0.5f, NavAreas::MaskOf(NavAreas::Walkable), nullptr));
}

TEST(NavMeshBuilderTest, MoreAreaTypesThanOneMeshCanFilterFailClearly) {
  NavMeshSource source;
  int column = 0;
  for (int area = 0; area < NavAreas::Count; ++area) {
    // NotWalkable yields no ground and would not count towards the limit of 16.
    if (area == NavAreas::NotWalkable) continue;
    // Placed by column and not by area number, so the skipped area leaves no gap between the 3 m
    // strips.
    AddQuad(source, 3.0f * column, 0, 3.0f * column + 3, 10, 0, area);
    ++column;
  }
  NavBuildResult result = NavMeshBuilder::Build(source);
  EXPECT_FALSE(result.Succeeded());
  EXPECT_NE(result.error.find("more than 16 walkable area types"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace skyrend
