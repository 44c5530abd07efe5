/*
 * Checks the input side of a bake: that a source's hash changes with whatever would change the
 * result, that bad meshes and volumes are thrown out whole, and that area names map to indices and
 * mask bits. The hash serves twice, first as the thing tested and then as the witness that a
 * refused call changed nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/Errors.h"
#include "platform/nav/NavTestGeometry.h"

namespace skyrend {
namespace {

TEST(NavMeshSourceTest, HashTellsSourcesApart) {
  const NavMeshSource base = navtest::FlatSquare();
  EXPECT_EQ(base.Hash(), navtest::FlatSquare().Hash());
  // Each change starts from a fresh square and alters one thing, so an equal hash points at the
  // input that was left out.
  struct Case {
    const char* name;
    std::function<void(NavMeshSource&)> change;
  };
  const Case cases[] = {
      {"moved vertex",
       [](NavMeshSource& s) {
         s.Clear();
         navtest::AddQuad(s, 0, 0, 10, 10.01f);
       }},
      {"other area",
       [](NavMeshSource& s) {
         s.Clear();
         navtest::AddQuad(s, 0, 0, 10, 10, 0, 2);
       }},
      {"other winding",
       [](NavMeshSource& s) {
         s.Clear();
         navtest::AddQuad(s, 0, 0, 10, 10, 0, NavAreas::Walkable, true);
       }},
      {"extra triangle",
       [](NavMeshSource& s) {
         s.AddTriangle({0, 1, 0}, {0, 1, 1}, {1, 1, 0});
       }},
      {"agent radius", [](NavMeshSource& s) { s.Settings().agentRadius = 0.6f; }},
      {"cell height", [](NavMeshSource& s) { s.Settings().cellHeight = 0.2f; }},
  };
  for (const Case& c : cases) {
    NavMeshSource changed = navtest::FlatSquare();
    c.change(changed);
    EXPECT_NE(changed.Hash(), base.Hash()) << c.name;
  }
  // The two zeros compare equal but differ in their sign bit, so hashing the raw bytes of the
  // floats would tell these squares apart.
  NavMeshSource negativeZero;
  navtest::AddQuad(negativeZero, -0.0f, -0.0f, 10, 10, -0.0f);
  EXPECT_EQ(negativeZero.Hash(), base.Hash()) << "-0 and 0 are the same geometry";
}

TEST(NavMeshSourceTest, MalformedInputIsRefusedAndLeavesTheSourceAsItWas) {
  NavMeshSource source = navtest::FlatSquare();
  const glm::vec3 v[3] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
  // With three vertices the last valid index is 2, so 3 is the first one out of range.
  const std::uint32_t good[3] = {0, 1, 2}, outOfRange[3] = {0, 1, 3}, notTriples[2] = {0, 1};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const glm::vec3 bad[3] = {{0, 0, 0}, {nan, 0, 1}, {1, 0, 0}};
  EXPECT_THROW(source.AddMesh(v, outOfRange), ArgumentOutOfRangeError);
  EXPECT_THROW(source.AddMesh(v, notTriples), ArgumentError);
  EXPECT_THROW(source.AddMesh(bad, good), ArgumentError);
  // Areas run from 0 to 31, one for each bit of a 32-bit mask; 32 and -1 are the nearest values
  // outside.
  EXPECT_THROW(source.AddMesh(v, good, 32), ArgumentOutOfRangeError);
  EXPECT_THROW(source.AddMesh(v, good, -1), ArgumentOutOfRangeError);
  EXPECT_THROW(source.AddVolume({{{0, 0}, {1, 0}}, 0, 1, NavAreas::NotWalkable}), ArgumentError);
  EXPECT_THROW(source.AddVolume({{{0, 0}, {1, 0}, {1, 1}}, 1, 0, NavAreas::NotWalkable}), ArgumentError);
  EXPECT_THROW(source.AddVolume({{{0, 0}, {1, nan}, {1, 1}}, 0, 1, NavAreas::NotWalkable}), ArgumentError);
  EXPECT_THROW(source.AddVolume({{{0, 0}, {1, 0}, {1, 1}}, 0, 1, 40}), ArgumentOutOfRangeError);
  // Half-added input, such as the vertices ahead of the NaN one, would show in the hash or the
  // count.
  EXPECT_EQ(source.Hash(), navtest::FlatSquare().Hash());
  EXPECT_EQ(source.TriangleCount(), 2);
  EXPECT_TRUE(source.Volumes().empty());
}

TEST(NavAreasTest, BuiltInNamesAreFixedAndOthersAreUnique) {
  NavAreas areas;
  EXPECT_EQ(areas.Name(NavAreas::Walkable), "Walkable");
  EXPECT_EQ(areas.Name(NavAreas::NotWalkable), "Not Walkable");
  EXPECT_EQ(areas.IndexOf("Not Walkable"), 1);
  areas.SetName(5, "Water");
  EXPECT_EQ(areas.IndexOf("Water"), 5);
  EXPECT_EQ(NavAreas::MaskOf(areas.IndexOf("Water")), 1u << 5);
  // An unknown name has index -1, and MaskOf turns that into an empty mask instead of shifting by
  // a negative amount, so a misspelt area matches nothing.
  EXPECT_EQ(NavAreas::MaskOf(areas.IndexOf("Lava")), 0u);
  EXPECT_THROW(areas.SetName(6, "Water"), ArgumentError);
  EXPECT_THROW(areas.SetName(NavAreas::Walkable, "Ground"), ArgumentOutOfRangeError);
  EXPECT_THROW(areas.Name(32), ArgumentOutOfRangeError);
  areas.SetName(5, "");
  // Renaming an area releases its old name, and the lookup goes back to -1.
  EXPECT_EQ(areas.IndexOf("Water"), -1);
  EXPECT_EQ(areas.IndexOf(""), -1);
}

}  // namespace
}  // namespace skyrend
