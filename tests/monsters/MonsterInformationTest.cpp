/*
 * Checks a monster kind as a content asset: its default values, the loading of authored fields,
 * and whether it counts as unlocked. The fixture wires a type registry, an in-memory preference
 * store and a world into a Content, and Load turns a fragment of JSON into a loaded asset. The
 * unlock tests then work on the asset and the store side by side, since the unlocked state is kept
 * in the store under a key made from the asset's id.
 */
#include <gtest/gtest.h>

#include "app/AllTypes.h"
#include "monsters/MonsterInformation.h"
#include "platform/content/Content.h"
#include "platform/content/TypeRegistry.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/World.h"

namespace skyrend::models {
namespace {

// Load writes this into the asset as _internalId, and the store key is this text followed by
// "_unlocked".
constexpr const char* Id = "31aa9f36-ac07-4577-b2af-03d779fe4d97";

class MonsterInformationTest : public ::testing::Test {
 protected:
  // The types are registered and the store is set as a service before Content is built on the
  // world and the registry. The root folder is a path not meant to exist, so the files a test
  // needs are put in memory.
  MonsterInformationTest() {
    RegisterAllTypes(types);
    world.SetService<PrefsStore>(prefs.get());
    content = std::make_unique<Content>(world, types, "/nonexistent/skyrend-test-content");
    content->Files().SetInMemory("templates/Walker.template.json", R"({"name": "Walker"})");
  }
  // The argument is the inside of a JSON object without its braces, and it is spliced in after
  // _internalId. Passing "HP": 3 gives fields of {"_internalId": "...", "HP": 3}, while an empty
  // string leaves out the comma so that the JSON stays valid.
  MonsterInformation* Load(const std::string& fields) {
    content->Files().SetInMemory("assets/Kind.asset.json",
                                 R"({"type": "MonsterInformation", "fields": {"_internalId": ")" +
                                     std::string(Id) + "\"" + (fields.empty() ? "" : ", ") + fields + "}}");
    ContentProblems problems;
    auto* m = content->Assets().Load<MonsterInformation>("assets/Kind.asset.json", problems);
    // Items()[0] is read only when there is a problem, because the list has no first element
    // otherwise. A failure here does not stop the test, so the returned pointer may still be null.
    EXPECT_TRUE(problems.Empty()) << (problems.Empty() ? "" : problems.Items()[0].ToString());
    return m;
  }

  // Members are destroyed in reverse order: content goes before the world, the store and the
  // registry that it or the world was given by reference or raw pointer. Keep this order when
  // adding members.
  TypeRegistry types;
  std::unique_ptr<PrefsStore> prefs = PrefsStore::OpenInMemory();
  World world;
  std::unique_ptr<Content> content;
};

TEST_F(MonsterInformationTest, AFreshKindHasTheDefaults) {
  // Create makes the asset in code without reading a file, so these values are the ones the class
  // itself starts with.
  auto& m = content->Assets().Create<MonsterInformation>("Fresh");
  EXPECT_EQ(m.Name(), "<UNKNOWN>");
  EXPECT_FALSE(m.MonsterTemplate());
  for (float v : {m.HP(), m.Damage(), m.MovementSpeed(), m.AttackArea(), m.ViewArea()}) EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(m.AttackAngle(), 25.0f);
  EXPECT_EQ(m.Price(), 100);
  EXPECT_FALSE(m.IsUnlocked());
  // Content that authors nothing gets the same.
  auto defaults = types.Defaults("MonsterInformation");
  // The registry's defaults are a separate path to the same values, given as JSON. Checking both
  // catches a default changed in one place only.
  EXPECT_EQ(defaults["Name"], "<UNKNOWN>");
  EXPECT_EQ(defaults["AttackAngle"], 25);
  EXPECT_EQ(defaults["Price"], 100);
  EXPECT_EQ(defaults["ForceUnlocked"], false);
  EXPECT_TRUE(defaults["MonsterTemplate"].is_null());
}

TEST_F(MonsterInformationTest, AuthoredFieldsLoad) {
  auto* m =
      Load(R"("MonsterTemplate": "templates/Walker.template.json", "Name": "Walker", "HP": 3, "Damage": 0.5,
                   "MovementSpeed": 3.5, "AttackArea": 2, "AttackAngle": 30, "Price": 0, "ViewArea": 6)");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->InternalID(), Id);
  EXPECT_EQ(m->Name(), "Walker");
  EXPECT_EQ(m->MonsterTemplate()->TemplateName(), "templates/Walker.template.json");
  EXPECT_EQ(m->HP(), 3.0f);
  EXPECT_EQ(m->Damage(), 0.5f);
  EXPECT_EQ(m->MovementSpeed(), 3.5f);
  EXPECT_EQ(m->AttackArea(), 2.0f);
  EXPECT_EQ(m->AttackAngle(), 30.0f);
  EXPECT_EQ(m->Price(), 0);
  EXPECT_EQ(m->ViewArea(), 6.0f);
}

// The store is read on each question rather than once at load: changing the key behind the asset's
// back changes the answer at once. Zero means locked, and 7 unlocks as well as 1 does.
TEST_F(MonsterInformationTest, UnlockWritesOneUnderTheIdAndAnyNonZeroValueCounts) {
  auto* m = Load("");
  const std::string key = std::string(Id) + "_unlocked";
  EXPECT_FALSE(m->IsUnlocked());
  m->Unlock();
  EXPECT_EQ(prefs->GetInt(key, 0), 1);
  EXPECT_TRUE(m->IsUnlocked());
  prefs->SetInt(key, 7);
  EXPECT_TRUE(m->IsUnlocked());
  prefs->SetInt(key, 0);
  EXPECT_FALSE(m->IsUnlocked());
}

TEST_F(MonsterInformationTest, AForceUnlockedKindIsUnlockedWithoutAskingTheStore) {
  auto* m = Load(R"("ForceUnlocked": true)");
  EXPECT_TRUE(m->IsUnlocked());
  // The flag alone decides, and asking must not write the key as a side effect.
  EXPECT_FALSE(prefs->HasKey(std::string(Id) + "_unlocked"));
  // With the service taken away there is no store left to ask, so a true answer here can come only
  // from the flag.
  world.SetService<PrefsStore>(nullptr);
  EXPECT_TRUE(m->IsUnlocked());
}

}  // namespace
}  // namespace skyrend::models
