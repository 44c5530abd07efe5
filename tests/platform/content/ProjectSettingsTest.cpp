/*
 * Checks that the project settings file defines the layer names and which layers collide, and that
 * a faulty file is reported without replacing what was loaded. The fixture tests write the file,
 * load it and look at the result in the layer table, the physics world and a loaded scene. Two
 * further tests work without the fixture: one validates a temporary folder that has its own
 * settings, the other reads the shipped content and checks the rules the game relies on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "ShippedTypes.h"
#include "platform/content/ProjectSettings.h"
#include "platform/content/ValidateContent.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/TempDirectory.h"

namespace skyrend::testing {
namespace {

// Each collision is listed by both layers, as the loader demands: Pickup lists Helicopter and
// Helicopter lists Pickup. A layer that doesn't list itself, as none but Default does here,
// doesn't collide with its own kind.
constexpr const char* Settings = R"({"layers": [
  {"index": 0, "name": "Default", "collidesWith": ["Default", "Helicopter", "Ground"]},
  {"index": 8, "name": "Helicopter", "collidesWith": ["Default", "Pickup", "Ground"]},
  {"index": 10, "name": "Ground", "collidesWith": ["Default", "Helicopter"]},
  {"index": 13, "name": "Pickup", "collidesWith": ["Helicopter"]}]})";

class ProjectSettingsTest : public ContentFixture {
 protected:
  // Replaces the settings file and loads it again, so one test can try several texts in turn. The
  // returned problems are empty when the text was accepted.
  ContentProblems Use(const std::string& text) {
    File(ProjectSettings::Path, text);
    return content->LoadProjectSettings();
  }
};

TEST_F(ProjectSettingsTest, LayerNamesAndThePhysicsMatrixComeFromTheFile) {
  ASSERT_TRUE(Use(Settings).Empty());
  EXPECT_EQ(types.Layers().IndexOf("Pickup"), 13);
  // IndexOf gives -1 for a name that isn't defined.
  EXPECT_EQ(types.Layers().IndexOf("Monster"), -1);  // the fixture's own names are replaced

  PhysicsWorld& physics = world.System<PhysicsSystem>().Physics();
  EXPECT_EQ(physics.LayerName(13), "Pickup");
  EXPECT_EQ(physics.LayerFromName("Helicopter"), 8);
  struct Pair {
    int a, b;
    bool meet;
  };
  // 13 and 8 are tried both ways round to show that the order of the arguments doesn't matter. 13
  // with 10 is false because neither lists the other, and 13 with 13 because Pickup doesn't list
  // itself.
  for (const Pair& p : std::vector<Pair>{{13, 8, true},
                                         {8, 13, true},
                                         {13, 10, false},
                                         {13, 0, false},
                                         {13, 13, false},
                                         {10, 10, false},
                                         {0, 10, true},
                                         {8, 10, true},
                                         {3, 13, true},
                                         {3, 3, true}})  // 3 is unnamed: it meets every layer
    EXPECT_EQ(physics.GetLayerCollision(p.a, p.b), p.meet) << p.a << " and " << p.b;

  // Follows a name all the way through: "Pickup" in a scene must become the index 13 from the
  // settings.
  File("scenes/s.scene.json", R"({"objects": [{"name": "Box", "layer": "Pickup"}]})");
  LoadNow("scenes/s.scene.json");
  EXPECT_EQ(world.FindObjectByName("Box")->Layer(), 13);
}

TEST_F(ProjectSettingsTest, AnUnknownLayerNameInContentIsAProblemLine) {
  ASSERT_TRUE(Use(Settings).Empty());
  File("scenes/s.scene.json", R"({"objects": [{"name": "Box", "layer": "Monster"}]})");
  auto op = Scenes().LoadSceneNow("scenes/s.scene.json");
  // Stops here unless there is exactly one problem, since the next line reads the first item.
  ASSERT_EQ(op.Problems().Count(), 1) << Lines(op.Problems());
  EXPECT_EQ(op.Problems().Items()[0].ToString(),
            "scenes/s.scene.json: $.objects[0].layer: unknown layer 'Monster' (known: Default, Helicopter, "
            "Ground, Pickup)");
}

// Loads good settings once, then tries each faulty text over them. Pickup must still be layer 13
// after each attempt, so a rejected file may not clear or partly replace the table.
TEST_F(ProjectSettingsTest, AFaultySettingsFileIsAProblemLineAndChangesNothing) {
  const std::string file = ProjectSettings::Path;
  struct Case {
    const char* text;
    const char* line;  // after "file: "
  };
  const std::vector<Case> cases = {
      {R"({"layers": [{"index": 0, "name": "Default", "collidesWith": ["Nope"]}]})",
       "$.layers[0].collidesWith[0]: unknown layer 'Nope' (known: Default)"},
      {R"({"layers": [{"index": 0, "name": "Default", "collidesWith": ["Default", "Pickup"]},
                      {"index": 13, "name": "Pickup", "collidesWith": []}]})",
       "$.layers[0].collidesWith: 'Default' collides with 'Pickup', but 'Pickup' does not list 'Default'"},
      {R"({"layers": [{"index": 0, "name": "Default", "collidesWith": []},
                      {"index": 0, "name": "Other", "collidesWith": []}]})",
       "$.layers[1].index: layer 0 is defined twice"},
      {R"({"layers": [{"index": 0, "name": "Default", "collidesWith": []},
                      {"index": 3, "name": "Default", "collidesWith": []}]})",
       "$.layers[1].name: layer name 'Default' is taken by layer 0"},
      {R"({"layers": [{"index": 1, "name": "Water", "collidesWith": []}]})",
       "$.layers: layer 0, \"Default\", must be listed"},
      {R"({"layers": [{"index": 32, "name": "Far", "collidesWith": []}]})",
       "$.layers[0].index: expected a layer number from 0 to 31, got 32"},
      {R"({"layers": [{"index": 0, "name": "Default"}]})", "$.layers[0]: a layer needs \"collidesWith\""},
      {R"({"layers": [], "tags": []})", "$.tags: unknown key (the project settings hold \"layers\")"},
      {R"([1, 2])", "$: expected an object with \"layers\", got a list of 2"},
  };
  ASSERT_TRUE(Use(Settings).Empty());
  for (const Case& c : cases) {
    ContentProblems problems = Use(c.text);
    // Looks for the expected line among the problems instead of comparing them all, because one
    // text can break several rules: the file with only layer 32 also lacks layer 0.
    EXPECT_TRUE(problems.Contains(file + ": " + c.line)) << c.text << "\n" << Lines(problems);
    EXPECT_EQ(types.Layers().IndexOf("Pickup"), 13) << c.text;
  }
}

// The folder's settings define Pickup, and the bad scene says "Pickups" on a nested child. The
// list of known names in the message shows that the names came from this folder.
TEST(ValidateLayersTest, ValidateNamesAnUnknownLayerOfAFolderWithItsOwnSettings) {
  TempDirectory dir;
  std::filesystem::create_directories(dir / "settings");
  std::filesystem::create_directories(dir / "scenes");
  TempDirectory::WriteFile(dir / ProjectSettings::Path, Settings);
  TempDirectory::WriteFile(dir / "scenes/Good.scene.json",
                           R"({"objects": [{"name": "Box", "layer": "Pickup"}]})");
  TempDirectory::WriteFile(
      dir / "scenes/Bad.scene.json",
      R"({"objects": [{"name": "Box", "children": [{"name": "In", "layer": "Pickups"}]}]})");
  TypeRegistry types;
  RegisterShippedTypes(types);
  std::ostringstream out;
  EXPECT_EQ(ValidateContent(types, dir.Path(), out), 1);
  // Compares the full output, so Good.scene.json must add no line of its own.
  EXPECT_EQ(out.str(),
            "scenes/Bad.scene.json: $.objects[0].children[0].layer: unknown layer 'Pickups' (known: Default, "
            "Helicopter, Ground, Pickup)\n");
}

TEST(ShippedProjectSettingsTest, TheGamesLayersAreDefinedAndPickupsAndZonesMeetOnlyTheHelicopter) {
  TypeRegistry types;
  RegisterShippedTypes(types);
  EngineWorld world;
  // Holds on to the world and types built above it; locals are destroyed in reverse order, so both
  // outlive it. The layers are read only after this line.
  Content content(world, types, ContentRoot());
  const LayerTable& layers = types.Layers();
  for (const char* name : {"Default", "Helicopter", "Monster", "Ground", "ArenaWalls", "Missile", "Pickup",
                           "Zone", "Water", "People", "Props", "UI"})
    EXPECT_GE(layers.IndexOf(name), 0) << name;
  const PhysicsWorld& physics = world.System<PhysicsSystem>().Physics();
  // Every named layer is tried against Pickup and Zone, so a layer added to the settings later is
  // covered without changing the test.
  for (const char* only : {"Pickup", "Zone"})
    for (int other = 0; other < LayerTable::Count; ++other) {
      // Unnamed layers collide with everything, so they would fail the comparison below.
      if (layers.NameOf(other).empty()) continue;
      // The expected value is the name comparison itself: true for Helicopter and false for the
      // rest, including Pickup with Pickup and Pickup with Zone.
      EXPECT_EQ(physics.GetLayerCollision(layers.IndexOf(only), other), layers.NameOf(other) == "Helicopter")
          << only << " and " << layers.NameOf(other);
    }
  EXPECT_TRUE(physics.GetLayerCollision(layers.IndexOf("Missile"), layers.IndexOf("Monster")));
  EXPECT_FALSE(physics.GetLayerCollision(layers.IndexOf("Missile"), layers.IndexOf("Helicopter")));
}

}  // namespace
}  // namespace skyrend::testing
