/*
 * Checks that a level and its baked navigation mesh stay in step, using the shipped content. One
 * test loads the level as it is and samples the mesh; the others damage a temporary copy, by
 * moving a wall or deleting the bake, and expect the fault to be reported against the scene file.
 * Check and Bake work on a Content directly, while Install has to come before a load for the load
 * itself to refuse a stale bake.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "EngineWorld.h"
#include "platform/content/Content.h"
#include "platform/content/ShippedTypes.h"
#include "platform/content/ValidateContent.h"
#include "platform/nav/NavAreas.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/nav/SceneNavigation.h"
#include "platform/scene/World.h"

namespace skyrend {
namespace {

namespace fs = std::filesystem;
// Relative to the content root, and also the exact file name that reported problems must carry.
constexpr const char* Level = "scenes/levels/Level01.scene.json";

// The process id in the name keeps test processes running side by side out of each other's copy.
fs::path CopyOfContent(const char* name) {
  fs::path dir =
      fs::temp_directory_path() / (std::string("skyrend-nav-") + name + std::to_string(::getpid()));
  // Leftovers have to go first: without an overwrite option, fs::copy fails on files that already
  // exist.
  fs::remove_all(dir);
  fs::copy(testing::ContentRoot(), dir, fs::copy_options::recursive);
  return dir;
}

// Moves the first wall of the level: the geometry no longer matches the bake.
void MoveAWall(const fs::path& root) {
  fs::path scene = root / Level;
  // The temporary stream closes at the end of this statement, before the same file is opened again
  // for writing below.
  nlohmann::json j = nlohmann::json::parse(std::ifstream(scene));
  for (auto& o : j["objects"])
    if (o["name"] == "Arena")
      for (auto& c : o["children"])
        if (c["name"] == "Wall1") c["transform"]["position"] = {0, 2, 40};
  std::ofstream(scene) << j.dump(2);
}

TEST(SceneNavigationTest, TheShippedLevelLoadsWithItsBakeAndAgentsCanSampleIt) {
  TypeRegistry types;
  testing::RegisterShippedTypes(types);
  testing::EngineWorld world;
  Content content(world, types, testing::ContentRoot());
  SceneNavigation::Install(content);
  EXPECT_TRUE(SceneNavigation::Check(content, Level).Empty());
  auto load = content.Scenes().LoadSceneNow(Level);
  ASSERT_TRUE(load.Succeeded());
  NavHit hit;
  EXPECT_TRUE(world.System<NavigationSystem>().SamplePosition({10, 0, 10}, 1.0f, NavAreas::AllAreas, &hit));
  EXPECT_NEAR(hit.position.y, 0.0f, 0.1f);
}

TEST(SceneNavigationTest, AStaleBakeIsReportedAndRefusesTheSceneThenABakeMendsIt) {
  fs::path root = CopyOfContent("stale");
  MoveAWall(root);
  TypeRegistry types;
  testing::RegisterShippedTypes(types);
  {
    testing::EngineWorld world;
    Content content(world, types, root.string());
    ContentProblems problems = SceneNavigation::Check(content, Level);
    ASSERT_EQ(problems.Count(), 1);
    EXPECT_EQ(problems.Items()[0].file, Level);
    EXPECT_EQ(problems.Items()[0].path, "$.navigation");
    EXPECT_NE(problems.Items()[0].message.find("stale"), std::string::npos) << problems.Items()[0].message;
  }
  {
    // A fresh world and Content for each stage, so nothing loaded or cached by one can decide the
    // next.
    testing::EngineWorld world;
    Content content(world, types, root.string());
    SceneNavigation::Install(content);
    auto load = content.Scenes().LoadSceneNow(Level);
    EXPECT_FALSE(load.Succeeded());
  }
  {
    testing::EngineWorld world;
    Content content(world, types, root.string());
    std::string error;
    int progressCalls = 0;
    // Bakes from the moved wall and writes into the copy, so the same check that found one problem
    // now finds none.
    ASSERT_TRUE(SceneNavigation::Bake(
        content, Level, [&](float, std::string_view) { ++progressCalls; }, &error))
        << error;
    EXPECT_GT(progressCalls, 3);
    EXPECT_TRUE(SceneNavigation::Check(content, Level).Empty());
  }
  fs::remove_all(root);
}

TEST(SceneNavigationTest, AMissingBakeIsAProblemOfTheSceneFile) {
  fs::path root = CopyOfContent("missing");
  // The bake is a file of its own beside the scene; the scene file is left untouched.
  fs::remove(root / "scenes/levels/Level01.nav");
  TypeRegistry types;
  testing::RegisterShippedTypes(types);
  std::ostringstream out;
  EXPECT_EQ(ValidateContent(types, root.string(), out), 1);
  EXPECT_NE(out.str().find("scenes/levels/Level01.scene.json: $.navigation"), std::string::npos) << out.str();
  fs::remove_all(root);
}

}  // namespace
}  // namespace skyrend
