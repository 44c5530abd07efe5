/*
 * Holds the content folder at ContentRoot() to what the program's own types expect. The first
 * tests validate the whole folder, load the largest scene, and walk the upgrade model and the
 * monster assets through a real Content and World. The last ones work on a temporary copy: they
 * edit its JSON, run ValidateContent over it and compare the printed lines with the faults that
 * were planted. A change to shipped content can therefore fail a test here without any change in
 * code.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "ProbeTypes.h"
#include "ShippedTypes.h"
#include "helicopter/HelicopterModifiers.h"
#include "monsters/MonsterInformation.h"
#include "platform/Log.h"
#include "platform/content/Content.h"
#include "platform/content/ValidateContent.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/TempDirectory.h"
#include "platform/scene/World.h"

namespace skyrend::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TEST(ShippedContentTest, ValidatesWithoutAProblem) {
  TypeRegistry types;
  RegisterShippedTypes(types);
  std::ostringstream out;
  EXPECT_EQ(ValidateContent(types, ContentRoot(), out), 0);
  // Compared as well as the return value, so that a line printed beside a result of 0 fails the
  // test too.
  EXPECT_EQ(out.str(), "");
}

// Loads through LoadSceneNow instead of the validator, so the objects are really built in a world
// and can be walked. It relies on roots named "Level", which has to come first, and "Spawners".
TEST(ShippedContentTest, TheLargestSceneLoadsWithItsMonsters) {
  TypeRegistry types;
  RegisterShippedTypes(types);
  World world;
  Content content(world, types, ContentRoot());
  auto op = content.Scenes().LoadSceneNow("scenes/levels/Level01.scene.json");
  ASSERT_NE(op.GetScene(), nullptr);
  Scene& level = *op.GetScene();
  EXPECT_EQ(level.RootObjects().front()->Name(), "Level");
  SceneObject* spawners = nullptr;
  for (SceneObject* root : level.RootObjects())
    if (root->Name() == "Spawners") spawners = root;
  ASSERT_NE(spawners, nullptr);
  // Each monster is its spawner's only child, so the spawner can bring it back where it stood.
  std::set<std::string> kinds;
  for (SceneObject* spawner : spawners->Children()) {
    // Has to stop on a wrong count, because front() of an empty list is undefined.
    ASSERT_EQ(spawner->Children().size(), 1u) << spawner->Name();
    SceneObject* m = spawner->Children().front();
    EXPECT_NE(m->FindChild("HealthBarAnchor"), nullptr) << m->Name();
    // Cuts the name at its first digit, so "Walker12" counts as "Walker". A name without a digit
    // is kept whole, because find_first_of then gives npos and substr runs to the end.
    kinds.insert(m->Name().substr(0, m->Name().find_first_of("0123456789")));
  }
  // Comparing sets catches a kind that is absent as well as one that is new, but not how many
  // there are of each.
  EXPECT_EQ(kinds,
            (std::set<std::string>{"Walker", "Reacher", "Thrower", "Boat", "Boss", "Brute", "Hauler"}));
}

// A world with the shipped types and a preferences store in memory. gtest builds a new fixture for
// each test, so levels bought in one test are not seen by the next.
class ShippedModelTest : public ::testing::Test {
 protected:
  ShippedModelTest() {
    RegisterShippedTypes(types);
    // The world gets a plain pointer while the fixture keeps ownership. The service is in place
    // before any asset is loaded.
    world.SetService<PrefsStore>(prefs.get());
    content = std::make_unique<Content>(world, types, ContentRoot());
  }
  // Throws when the asset does not load, so callers can use the reference without a null check;
  // gtest reports the exception as a failure of that test.
  template <class T>
  T& Load(const std::string& path) {
    ContentProblems problems;
    T* a = content->Assets().Load<T>(path, problems);
    if (!a) throw std::runtime_error(path + " did not load");
    return *a;
  }

  // Members go in reverse order: content first, then the world, then the store the world points
  // to, and the registry last. Reordering them would leave one of these pointing at something
  // already destroyed.
  TypeRegistry types;
  std::unique_ptr<PrefsStore> prefs = PrefsStore::OpenInMemory();
  World world;
  std::unique_ptr<Content> content;
};

TEST_F(ShippedModelTest, TheUpgradeModelClimbsFromLevelOneToItsTop) {
  auto& m = Load<HelicopterModifiers>("assets/HelicopterModifiers.asset.json");
  EXPECT_EQ(m.CurrentLevel(), 1);
  int previousHealthPrice = 0, steps = 0, previousLevel = 1;
  // These are the same base values that are passed to the Transform calls below, so the very first
  // upgrade already has to beat the value without upgrades.
  float previousHealth = 3, previousDamage = 0.5f;
  int previousCargo = 5;
  // Seeded with the materials shown before any upgrade, so the first step has to bring a different
  // one as well.
  std::set<const MaterialAsset*> bodies{m.HealthVisual()}, missiles{m.DamageVisual()};
  EXPECT_NE(m.HealthVisual(), nullptr);
  EXPECT_NE(m.DamageVisual(), nullptr);
  // Five steps a track, each dearer and stronger than the one before, each showing a new material.
  for (int level = 1; level <= 5; ++level) {
    // Read before the levels are set, because a price is that of the next step. In the first round
    // it is compared with 0, so it also has to be positive.
    EXPECT_GT(m.HealthPrice(), previousHealthPrice);
    previousHealthPrice = m.HealthPrice();
    for (int track = 0; track < 4; ++track) {
      int price = track == 0   ? m.HealthPrice()
                  : track == 1 ? m.DamagePrice()
                  : track == 2 ? m.CargoPrice()
                               : m.SpeedPrice();
      EXPECT_GT(price, 0);
    }
    m.SetHealthLevel(level);
    m.SetDamageLevel(level);
    m.SetCargoLevel(level);
    m.SetSpeedLevel(level);
    steps += 4;
    EXPECT_GT(m.TransformHealth(3), previousHealth);
    EXPECT_GT(m.TransformDamage(0.5f), previousDamage);
    EXPECT_GT(m.TransformCargo(5), previousCargo);
    EXPECT_GT(m.CargoVisual(), 0.0f);
    EXPECT_GT(m.SpeedVisual(), 0.0f);
    previousHealth = m.TransformHealth(3);
    previousDamage = m.TransformDamage(0.5f);
    previousCargo = m.TransformCargo(5);
    // insert gives false when the material was shown before. With the one from the start, five
    // rounds need six different materials.
    EXPECT_TRUE(bodies.insert(m.HealthVisual()).second);
    EXPECT_TRUE(missiles.insert(m.DamageVisual()).second);
    // May stay the same from one round to the next, but must never drop.
    EXPECT_GE(m.CurrentLevel(), previousLevel);
    previousLevel = m.CurrentLevel();
  }
  // With all five steps bought there is no next one, and the price reads -1. Code that compares
  // prices has to treat that as "nothing to sell", not as cheap.
  EXPECT_EQ(m.HealthPrice(), -1);
  EXPECT_EQ(m.DamagePrice(), -1);
  EXPECT_EQ(m.CargoPrice(), -1);
  EXPECT_EQ(m.SpeedPrice(), -1);
  // From 1 at the start to 6 after five rounds that raise all four tracks.
  EXPECT_EQ(m.CurrentLevel(), 6);
  EXPECT_EQ(m.CurrentExperienceMapped(), 0.0f);
}

TEST_F(ShippedModelTest, FourMonsterKindsWithTheirOwnIdsAndTemplates) {
  std::set<std::string> ids;
  float previousHP = 0;
  // The order matters: each kind needs strictly more HP than the one before it, from Walker up to
  // Boss.
  for (const char* kind : {"Walker", "Thrower", "Boat", "Boss"}) {
    SCOPED_TRACE(kind);
    auto& info = Load<models::MonsterInformation>(std::string("assets/monsters/") + kind + ".asset.json");
    EXPECT_EQ(info.Name(), kind);
    EXPECT_TRUE(ids.insert(info.InternalID()).second);
    // Has to stop here when the template is not set, since the next line dereferences it.
    ASSERT_TRUE(info.MonsterTemplate());
    EXPECT_EQ(world.Instantiate(*info.MonsterTemplate()).Name(), kind);
    EXPECT_GT(info.HP(), previousHP);
    previousHP = info.HP();
    // With an empty preferences store only the Walker is unlocked.
    EXPECT_EQ(info.IsUnlocked(), std::string(kind) == "Walker");
  }
}

// Copies the shipped content, plants one fault of each kind, and expects each one reported with its file and
// JSON path.
class BrokenCopyTest : public ::testing::Test {
 protected:
  // Copies the whole folder for each test, so the edits never reach the shipped files and no test
  // sees another's faults.
  BrokenCopyTest() {
    fs::copy(ContentRoot(), dir.Path(), fs::copy_options::recursive);
    RegisterShippedTypes(types);
    RegisterProbeForBrokenCopy();
  }
  // A smaller set than RegisterProbeTypes gives: no layers, no OtherProbe, no checks on the
  // records, and fewer record fields. Changes made there do not reach this list.
  void RegisterProbeForBrokenCopy() {
    types.AddComponent<ProbeTarget>();
    types.AddComponent<ProbeComponent>();
    types.AddEnum<ProbeKind>("ProbeKind", {{"Small", ProbeKind::Small}, {"Large", ProbeKind::Large}});
    types.AddRecord<ProbeStep>("ProbeStep")
        .Field("price", &ProbeStep::price)
        .Field("target", &ProbeStep::target);
    types.AddRecord<PlainStep>("PlainStep").Field("price", &PlainStep::price);
    types.AddAsset<ProbeAsset>("ProbeAsset");
  }
  json Read(const std::string& path) { return json::parse(TempDirectory::ReadFile(dir / path)); }
  // Writes the whole file anew with nlohmann's own layout and sorted keys. Only the values matter
  // to the validator, so the changed formatting plants no fault.
  void Write(const std::string& path, const json& j) { TempDirectory::WriteFile(dir / path, j.dump(2)); }

  TempDirectory dir;
  TypeRegistry types;
};

TEST_F(BrokenCopyTest, EveryPlantedFaultIsReportedWithItsFileAndPath) {
  const std::string level = "scenes/levels/Level01.scene.json";
  json scene = Read(level);
  // Appended behind the object's existing component, which is why the expected path says
  // components[1].
  scene["objects"][0]["components"].push_back({{"type", "Levle"}});
  // Replaces the list, so the probe is components[0]. json::array is spelled out because nested
  // braces alone could be taken for an object. Its four fields name an unknown id, an object
  // without the wanted component, a file that does not exist and an absolute path.
  scene["objects"][1]["components"] = json::array({{{"type", "ProbeComponent"},
                                                    {"fields",
                                                     {{"_object", "#nobody"},
                                                      {"_target", "#walker1West"},
                                                      {"_scene", "scenes/levels/Level99.scene.json"},
                                                      {"_asset", "/etc/passwd"}}}}});
  Write(level, scene);

  // Has to come before Walker is edited: the copy should share only the id, and made later it
  // would carry the unknown Speed field too and print a line nobody planted.
  Write("assets/monsters/WalkerCopy.asset.json", Read("assets/monsters/Walker.asset.json"));
  json walker = Read("assets/monsters/Walker.asset.json");
  walker["fields"]["Speed"] = 3;
  Write("assets/monsters/Walker.asset.json", walker);
  json thrower = Read("assets/monsters/Thrower.asset.json");
  thrower["fields"]["HP"] = "six";
  Write("assets/monsters/Thrower.asset.json", thrower);
  json boss = Read("assets/monsters/Boss.asset.json");
  boss["fields"]["MonsterTemplate"] = "templates/monsters/Bos.template.json";
  Write("assets/monsters/Boss.asset.json", boss);
  json boat = Read("assets/monsters/Boat.asset.json");
  boat["fields"]["MonsterTemplate"] = "../templates/monsters/Boat.template.json";
  Write("assets/monsters/Boat.asset.json", boat);

  json model = Read("assets/HelicopterModifiers.asset.json");
  // Two faults in one file: both have to be reported, so validation must not stop at the first.
  model["fields"]["_baseHealthVisual"] = "assets/materials/helicopter/Body9.asset.json";
  model["fields"]["_speedValues"] = json::array();
  Write("assets/HelicopterModifiers.asset.json", model);

  json bossTemplate = Read("templates/monsters/Boss.template.json");
  // Taken before the push_back, when the size is still the index the new child will get: with 3
  // children the path is $.children[3].
  const std::string selfPlacement = "$.children[" + std::to_string(bossTemplate["children"].size()) + "]";
  bossTemplate["children"].push_back({{"template", "templates/monsters/Boss.template.json"}});
  Write("templates/monsters/Boss.template.json", bossTemplate);

  LogCapture quiet;
  std::ostringstream out;
  // The result is 1 however many problems there are, so it can't be used as a count.
  EXPECT_EQ(ValidateContent(types, dir.Path(), out), 1);
  const std::string printed = out.str();
  const std::vector<std::string> planted = {
      "assets/HelicopterModifiers.asset.json: $.fields._baseHealthVisual: no such file "
      "'assets/materials/helicopter/Body9.asset.json'",
      "assets/HelicopterModifiers.asset.json: $.fields._speedValues: a track needs at least one step",
      "assets/monsters/Boat.asset.json: $.fields.MonsterTemplate: path "
      "'../templates/monsters/Boat.template.json' "
      "leaves the content folder",
      "assets/monsters/Boss.asset.json: $.fields.MonsterTemplate: no such file "
      "'templates/monsters/Bos.template.json'",
      "assets/monsters/Thrower.asset.json: $.fields.HP: expected a number, got a text",
      "assets/monsters/Walker.asset.json: $.fields.Speed: unknown field 'Speed' of MonsterInformation",
      "assets/monsters/WalkerCopy.asset.json: $.fields._internalId: id "
      "'31aa9f36-ac07-4577-b2af-03d779fe4d97' is "
      "also the id of assets/monsters/Walker.asset.json; one of the two would get a new id on every run and "
      "lose "
      "its saved state",
      "scenes/levels/Level01.scene.json: $.objects[0].components[1].type: unknown component type 'Levle'",
      "scenes/levels/Level01.scene.json: $.objects[1].components[0].fields._asset: path '/etc/passwd' must "
      "be "
      "relative to the content folder, not absolute",
      "scenes/levels/Level01.scene.json: $.objects[1].components[0].fields._object: no object with id "
      "'nobody' in "
      "this file",
      "scenes/levels/Level01.scene.json: $.objects[1].components[0].fields._scene: no such file "
      "'scenes/levels/Level99.scene.json'",
      "scenes/levels/Level01.scene.json: $.objects[1].components[0].fields._target: '#walker1West' has no "
      "component "
      "that is a ProbeTarget",
      "templates/monsters/Boss.template.json: " + selfPlacement +
          ".template: template "
          "'templates/monsters/Boss.template.json' contains itself (templates/monsters/Boss.template.json > "
          "templates/monsters/Boss.template.json)",
  };
  // The newline pins the end of each line, so a message with more text after it doesn't pass.
  for (const std::string& line : planted) EXPECT_NE(printed.find(line + "\n"), std::string::npos) << line;
  // Nothing else is wrong but what the planted faults bring along: files that name a broken template or
  // asset (the scene that places the broken boss, the monster templates whose kind is broken, the upgrade
  // menu that sells the broken upgrade model).
  EXPECT_NE(printed.find(
                "scenes/levels/Level01.scene.json: $.objects[5].children[12].children[0].template: template "
                "'templates/monsters/Boss.template.json' has problems\n"),
            std::string::npos);
  EXPECT_NE(
      printed.find("templates/ui/UpgradeMenu.template.json: $.components[2].fields._modifiers: data asset "
                   "'assets/HelicopterModifiers.asset.json' has problems\n"),
      std::string::npos);
  // Goes through the output the other way: a line that is not planted word for word has to be a
  // follow-on ending in "' has problems". An unexpected problem of another kind fails here.
  std::istringstream lines(printed);
  std::string line;
  while (std::getline(lines, line)) {
    if (std::find(planted.begin(), planted.end(), line) != planted.end()) continue;
    EXPECT_TRUE(line.ends_with("' has problems")) << line;
  }
}

// The folder itself is named in the problem, with $ as the position because there is no file to
// point into.
TEST_F(BrokenCopyTest, AMissingFolderIsAProblemToo) {
  std::ostringstream out;
  EXPECT_EQ(ValidateContent(types, dir / "nothing-here", out), 1);
  EXPECT_EQ(out.str(), dir / "nothing-here" + ": $: no such content folder\n");
}

}  // namespace
}  // namespace skyrend::testing
