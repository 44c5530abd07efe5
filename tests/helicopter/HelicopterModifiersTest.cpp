/*
 * These tests check the helicopter's upgrade model: four tracks of steps, and an overall level
 * worked out from the experience of the steps reached. The fixture builds content over in-memory
 * files and an in-memory preference store, so nothing touches the disk. Load parses a model asset,
 * whose saved levels are read as it loads; the tests then set track levels and compare transforms,
 * prices, visuals, events and stored keys. Numbers in the expectations come from the Model text,
 * unless a test writes its own asset or creates an empty model.
 */
#include <gtest/gtest.h>

#include "app/AllTypes.h"
#include "core/Constants.h"
#include "helicopter/HelicopterModifiers.h"
#include "platform/Log.h"
#include "platform/content/Content.h"
#include "platform/content/TypeRegistry.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/World.h"

namespace skyrend {
namespace {

// Three steps a track; step 2 of the health track has no material.
constexpr const char* Model = R"({"type": "HelicopterModifiers", "fields": {
  "_baseHealthVisual": "m/BodyBase.asset.json", "_baseDamageVisual": "m/MissileBase.asset.json",
  "_healthValues": [{"Price": 10, "Value": 1, "Experience": 1, "Visual": "m/Body1.asset.json"},
                    {"Price": 20, "Value": 3, "Experience": 2, "Visual": null},
                    {"Price": 30, "Value": 6, "Experience": 3, "Visual": "m/Body3.asset.json"}],
  "_damageValues": [{"Price": 11, "Value": 0.25, "Experience": 1, "Visual": "m/Missile1.asset.json"},
                    {"Price": 21, "Value": 0.5, "Experience": 2},
                    {"Price": 31, "Value": 1, "Experience": 3}],
  "_cargoValues": [{"Price": 12, "Value": 2, "Experience": 1, "Visual": 0.1},
                   {"Price": 22, "Value": 4, "Experience": 2, "Visual": 0.2},
                   {"Price": 32, "Value": 7, "Experience": 3, "Visual": 0.3}],
  "_speedValues": [{"Price": 13, "Value": 1.5, "Experience": 1, "Visual": 0.05},
                   {"Price": 23, "Value": 3, "Experience": 2, "Visual": 0.1},
                   {"Price": 33, "Value": 5, "Experience": 3, "Visual": 0.15}],
  "_levels": [0, 2, 5, 9]}})";

class HelicopterModifiersTest : public ::testing::Test {
 protected:
  // The types are registered and the preference store is handed to the world before any asset
  // loads, because loading a model creates it by type name and reads its levels from that store.
  HelicopterModifiersTest() {
    RegisterAllTypes(types);
    world.SetService<PrefsStore>(prefs.get());
    content = std::make_unique<Content>(world, types, "/nonexistent/skyrend-test-content");
    for (const char* m : {"BodyBase", "Body1", "Body3", "MissileBase", "Missile1"})
      File(std::string("m/") + m + ".asset.json", R"({"type": "Material", "fields": {}})");
    File("assets/Model.asset.json", Model);
  }
  void File(const std::string& path, const std::string& text) { content->Files().SetInMemory(path, text); }
  // Throws with the first content problem instead of returning null, so a test fails with the
  // reason and can use the reference without checking it.
  HelicopterModifiers& Load(const std::string& path = "assets/Model.asset.json") {
    ContentProblems problems;
    auto* m = content->Assets().Load<HelicopterModifiers>(path, problems);
    if (!m) throw std::runtime_error(problems.Empty() ? "not loaded" : problems.Items()[0].ToString());
    return *m;
  }
  MaterialAsset* Material(const std::string& name) {
    return dynamic_cast<MaterialAsset*>(content->Assets().FindAsset("m/" + name + ".asset.json"));
  }

  // Members are destroyed in reverse order: content goes before the world and types it was built
  // with, and the world before the store it was given as a plain pointer. Keep this order when
  // adding fields.
  TypeRegistry types;
  std::unique_ptr<PrefsStore> prefs = PrefsStore::OpenInMemory();
  World world;
  std::unique_ptr<Content> content;
};

TEST_F(HelicopterModifiersTest, AtLevelZeroEverythingIsBase) {
  auto& m = Load();
  EXPECT_EQ(m.TransformHealth(3), 3.0f);
  EXPECT_EQ(m.TransformCargo(5), 5);
  EXPECT_EQ(m.TransformDamage(0.5f), 0.5f);
  EXPECT_EQ(m.TransformSpeed(10), 10.0f);
  EXPECT_EQ(m.HealthPrice(), 10);
  EXPECT_EQ(m.DamagePrice(), 11);
  EXPECT_EQ(m.CargoPrice(), 12);
  EXPECT_EQ(m.SpeedPrice(), 13);
  EXPECT_EQ(m.HealthVisual(), Material("BodyBase"));
  EXPECT_EQ(m.DamageVisual(), Material("MissileBase"));
  EXPECT_EQ(m.CargoVisual(), 0.0f);
  EXPECT_EQ(m.SpeedVisual(), 0.0f);
  EXPECT_EQ(m.CurrentExperience(), 0.0f);
  // The first threshold is 0: the helicopter starts at level 1.
  EXPECT_EQ(m.CurrentLevel(), 1);
  EXPECT_EQ(m.CurrentExperienceMapped(), 0.0f);
  // The next-level forms look one step ahead.
  EXPECT_EQ(m.TransformNextLevelHealth(3), 4.0f);
  // At level 0 the next-level form already uses the first step: 0.5 + 0.25 = 0.75.
  EXPECT_EQ(m.TransformNextLevelDamage(0.5f), 0.75f);
  EXPECT_EQ(m.TransformNextLevelCargo(5), 7);
  EXPECT_EQ(m.TransformNextLevelSpeed(10), 11.5f);
}

TEST_F(HelicopterModifiersTest, AStepCarriesItsWholeBonusNotASum) {
  auto& m = Load();
  m.SetHealthLevel(2);
  m.SetCargoLevel(2);
  m.SetSpeedLevel(1);
  EXPECT_EQ(m.TransformHealth(3), 6.0f);  // 3 + 3, not 3 + 1 + 3
  EXPECT_EQ(m.TransformCargo(5), 9);
  EXPECT_EQ(m.TransformSpeed(10), 11.5f);
  // The price belongs to the step still to be bought, so at level 2 it is the third entry's 30,
  // while the bonus comes from the second entry.
  EXPECT_EQ(m.HealthPrice(), 30);
  EXPECT_EQ(m.CargoVisual(), 0.2f);
  EXPECT_EQ(m.SpeedVisual(), 0.05f);
  // Experience follows the same rule as the bonuses: a track gives the figure of the step it has
  // reached, not the sum of the steps below. Health 2, cargo 2 and speed 1 make 5, and the
  // untouched damage track adds nothing.
  EXPECT_EQ(m.CurrentExperience(), 2.0f + 2.0f + 1.0f);
}

TEST_F(HelicopterModifiersTest, AFullyUpgradedTrackHasNoPriceAndKeepsItsLastBonus) {
  auto& m = Load();
  m.SetDamageLevel(3);
  EXPECT_EQ(m.DamagePrice(), -1);
  EXPECT_EQ(m.TransformDamage(0.5f), 1.5f);
  // With no fourth step to look ahead to, the next-level form stays on the last one: 0.5 + 1 =
  // 1.5, the same as the current value.
  EXPECT_EQ(m.TransformNextLevelDamage(0.5f), 1.5f);
  // Beyond the list (the setters do not check): the transforms still clamp, there is still no price.
  m.SetDamageLevel(7);
  EXPECT_EQ(m.DamagePrice(), -1);
  EXPECT_EQ(m.TransformDamage(0.5f), 1.5f);
  m.SetDamageLevel(-2);
  // A negative level does not fall back to the first step's price of 11; it gives no price at all,
  // while the transform treats it as level 0.
  EXPECT_EQ(m.DamagePrice(), -1);
  EXPECT_EQ(m.TransformDamage(0.5f), 0.5f);
}

TEST_F(HelicopterModifiersTest, AHealthStepWithoutAMaterialShowsTheBaseMaterial) {
  auto& m = Load();
  m.SetHealthLevel(1);
  EXPECT_EQ(m.HealthVisual(), Material("Body1"));
  m.SetHealthLevel(2);
  // The fallback is the base material, not the one from the step before, so Body1 must not linger
  // here.
  EXPECT_EQ(m.HealthVisual(), Material("BodyBase"));
  m.SetHealthLevel(3);
  EXPECT_EQ(m.HealthVisual(), Material("Body3"));
  m.SetDamageLevel(2);
  // This step leaves the Visual key out where the health step has it as null; both lead to the
  // base material.
  EXPECT_EQ(m.DamageVisual(), Material("MissileBase"));
}

TEST_F(HelicopterModifiersTest, ThresholdsCountWhenReached) {
  auto& m = Load();
  m.SetHealthLevel(1);
  m.SetDamageLevel(1);  // experience 2: exactly the second threshold
  // Thresholds 0 and 2 are both reached, which gives level 2. The mapped experience counts from
  // the last threshold reached: 2 - 2 = 0.
  EXPECT_EQ(m.CurrentLevel(), 2);
  EXPECT_EQ(m.CurrentExperienceMapped(), 0.0f);
  m.SetCargoLevel(2);  // 4
  // Experience 4 is still below the third threshold of 5, so the level holds and the mapped value
  // becomes 4 - 2 = 2.
  EXPECT_EQ(m.CurrentLevel(), 2);
  EXPECT_EQ(m.CurrentExperienceMapped(), 2.0f);
  m.SetHealthLevel(3);
  m.SetDamageLevel(3);
  m.SetCargoLevel(3);
  m.SetSpeedLevel(3);  // 12, above the last threshold
  // Four tracks at 3 experience make 12. All four thresholds are reached, and the mapped value
  // keeps growing past the last one: 12 - 9 = 3.
  EXPECT_EQ(m.CurrentLevel(), 4);
  EXPECT_EQ(m.CurrentExperienceMapped(), 3.0f);
}

TEST_F(HelicopterModifiersTest, BelowTheFirstThresholdTheLevelIsZero) {
  File("assets/High.asset.json", R"({"type": "HelicopterModifiers", "fields": {
    "_healthValues": [{"Experience": 1}], "_damageValues": [{}], "_cargoValues": [{}], "_speedValues": [{}],
    "_levels": [3, 6]}})");
  auto& m = Load("assets/High.asset.json");
  m.SetHealthLevel(1);
  EXPECT_EQ(m.CurrentLevel(), 0);
  // With no threshold reached there is nothing to subtract, so the experience of 1 is given as it
  // is.
  EXPECT_EQ(m.CurrentExperienceMapped(), 1.0f);
}

TEST_F(HelicopterModifiersTest, BuyingAStepSavesItAndRaisesLevelChangedThenChanged) {
  auto& m = Load();
  std::vector<std::string> events;
  m.LevelChanged.Subscribe(
      this, [&] { events.push_back("LevelChanged"); }, 1);
  m.Changed.Subscribe(
      this, [&] { events.push_back("Changed"); }, 2);
  m.SetCargoLevel(1);  // the overall level stays 1
  EXPECT_EQ(events, (std::vector<std::string>{"LevelChanged", "Changed"}));
  EXPECT_EQ(prefs->GetInt(Constants::CargoLevelKey, -1), 1);
  // The same value again: no write, no events.
  events.clear();
  // Deleting the key first makes a repeated write visible: if setting the same level stored it
  // again, the key would be back.
  prefs->DeleteKey(Constants::CargoLevelKey);
  m.SetCargoLevel(1);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(prefs->HasKey(Constants::CargoLevelKey));
  // Any value is stored as given.
  m.SetSpeedLevel(-3);
  EXPECT_EQ(prefs->GetInt(Constants::SpeedLevelKey, 0), -3);
  // The handlers capture the local events list by reference, and the model lives in the fixture's
  // content beyond the test body, so they are removed before the list goes away.
  m.LevelChanged.Unsubscribe(this, 1);
  m.Changed.Unsubscribe(this, 2);
}

TEST_F(HelicopterModifiersTest, LevelsAreReadBackWhenTheAssetIsEnabled) {
  // The keys must be stored before Load, since that is when the model reads them. The speed key is
  // left unset, which must give level 0.
  prefs->SetInt(Constants::HealthLevelKey, 2);
  prefs->SetInt(Constants::DamageLevelKey, 1);
  prefs->SetInt(Constants::CargoLevelKey, 3);
  auto& m = Load();
  EXPECT_EQ(m.HealthLevel(), 2);
  EXPECT_EQ(m.DamageLevel(), 1);
  EXPECT_EQ(m.CargoLevel(), 3);
  EXPECT_EQ(m.SpeedLevel(), 0);
  EXPECT_EQ(m.TransformHealth(3), 6.0f);
}

TEST_F(HelicopterModifiersTest, ContentThatWouldBreakTheModelIsRefused) {
  File("assets/Bad.asset.json", R"({"type": "HelicopterModifiers", "fields": {
    "_healthValues": [], "_damageValues": [{"Price": -5}], "_cargoValues": [{}], "_speedValues": [{}],
    "_levels": [0, 4, 2]}})");
  ContentProblems problems;
  EXPECT_EQ(content->Assets().LoadAsset("assets/Bad.asset.json", problems), nullptr);
  std::vector<std::string> lines;
  for (auto& p : problems.Items()) lines.push_back(p.ToString());
  // A single load reports all three faults instead of stopping at the first. The comparison covers
  // the order too: the damage track comes before the health track, although the asset lists them
  // the other way round.
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "assets/Bad.asset.json: $.fields._damageValues[0].Price: a step's price cannot be below 0",
                "assets/Bad.asset.json: $.fields._healthValues: a track needs at least one step",
                "assets/Bad.asset.json: $.fields._levels[2]: the level thresholds must not go down"}));
}

TEST_F(HelicopterModifiersTest, AModelWithAnEmptyTrackStillAnswersWithBaseValues) {
  // Made in code, so no check ran: the stat transforms must not index an empty track.
  auto& m = content->Assets().Create<HelicopterModifiers>("Empty");
  // Level 2 points past the end of a track with no steps. Such a model has no base material and no
  // thresholds either, hence the null visual and level 0 below.
  m.SetHealthLevel(2);
  EXPECT_EQ(m.TransformHealth(3), 3.0f);
  EXPECT_EQ(m.TransformNextLevelHealth(3), 3.0f);
  EXPECT_EQ(m.HealthPrice(), -1);
  EXPECT_EQ(m.HealthVisual(), nullptr);
  EXPECT_EQ(m.CurrentLevel(), 0);
}

}  // namespace
}  // namespace skyrend
