/*
 * Checks that assets with an id and the AssetIdRegistry stay in step. The registry maps ids to
 * assets and assets to ids, and a registration compares both with the id stored in the asset, then
 * keeps, repairs or replaces it. Asset files are JSON held in memory, and loading or serializing
 * an asset registers it. The tests then change the stored id behind the registry's back and read
 * the outcome from the maps and the captured log. The id matters because saved state such as the
 * unlock flag is kept under it.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "app/AllTypes.h"
#include "monsters/AssetIdRegistry.h"
#include "monsters/DataAssetWithID.h"
#include "monsters/MonsterInformation.h"
#include "platform/Log.h"
#include "platform/content/Content.h"
#include "platform/content/TypeRegistry.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/World.h"

namespace skyrend::models {
namespace {

// An asset with an id whose stored id a test can change, as an edited asset file would.
class IdProbe : public DataAssetWithID {
 public:
  // Writes the field alone and tells the registry nothing, which is how the tests make the two
  // disagree.
  void SetStoredId(std::string id) { _internalId = std::move(id); }
  std::string* idAfterDestroy = nullptr;  // outlives the asset
  static void Describe(TypeBuilder<IdProbe>& type) { DescribeId(type); }

 protected:
  // The base class goes first because it empties the id; the copy is taken after that, while the
  // object still exists.
  void OnDestroy() override {
    DataAssetWithID::OnDestroy();
    if (idAfterDestroy) *idAfterDestroy = InternalID();
  }
};

// Well formed and in lower case, so validation accepts it as well.
constexpr const char* X = "6f1c2b9a-3d4e-4f50-8a61-b7c8d9e0f123";

class DataAssetWithIDTest : public ::testing::Test {
 protected:
  DataAssetWithIDTest() {
    // The types are registered before Content is built on them. The content folder does not exist,
    // so files can only come from memory.
    RegisterAllTypes(types);
    types.AddAsset<IdProbe>("IdProbe");
    world.SetService<PrefsStore>(prefs.get());
    content = std::make_unique<Content>(world, types, "/nonexistent/skyrend-test-content");
  }
  void File(const std::string& path, const std::string& text) { content->Files().SetInMemory(path, text); }
  template <class T>
  T* Load(const std::string& path) {
    ContentProblems problems;
    T* a = content->Assets().Load<T>(path, problems);
    // The text after << is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(problems.Empty()) << problems.Items().front().ToString();
    return a;
  }
  // Reaches through content, so it must not be called once content has been reset.
  AssetIdRegistry& Registry() { return content->Assets().Extension<AssetIdRegistry>(); }
  // Joins the text without escaping, so neither argument may hold a quote or a backslash.
  static std::string WithId(const char* type, const std::string& id) {
    return std::string(R"({"type": ")") + type + R"(", "fields": {"_internalId": ")" + id + R"("}})";
  }

  // Members are destroyed from last to first: content goes before the world and the types it was
  // built on, and the world before the store it was handed as a raw pointer.
  TypeRegistry types;
  std::unique_ptr<PrefsStore> prefs = PrefsStore::OpenInMemory();
  World world;
  std::unique_ptr<Content> content;
};

TEST_F(DataAssetWithIDTest, ANewAssetGetsAGuidWhenFirstEnabledAndIsInBothMaps) {
  LogCapture log;
  auto& made = content->Assets().Create<IdProbe>("Made");
  File("assets/NoId.asset.json", R"({"type": "IdProbe", "fields": {}})");
  auto* loaded = Load<IdProbe>("assets/NoId.asset.json");
  // Accepts 36 characters: lower-case hexadecimal digits in groups of 8-4-4-4-12, which puts the
  // dashes at 8, 13, 18 and 23. The cast is needed because isdigit() is undefined for negative
  // char values.
  auto isGuid = [](const std::string& id) {
    if (id.size() != 36) return false;
    for (size_t i = 0; i < id.size(); ++i) {
      const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
      if (dash ? id[i] != '-'
               : !(std::isdigit(static_cast<unsigned char>(id[i])) || (id[i] >= 'a' && id[i] <= 'f')))
        return false;
    }
    return true;
  };
  for (DataAssetWithID* a : {static_cast<DataAssetWithID*>(&made), static_cast<DataAssetWithID*>(loaded)}) {
    ASSERT_EQ(a->InternalID().size(), 36u);
    EXPECT_TRUE(isGuid(a->InternalID())) << a->InternalID();
    ASSERT_NE(Registry().IdOf(*a), nullptr);
    EXPECT_EQ(*Registry().IdOf(*a), a->InternalID());
    EXPECT_EQ(Registry().Find(a->InternalID()), a);
  }
  EXPECT_NE(made.InternalID(), loaded->InternalID());
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(DataAssetWithIDTest, AStoredIdIsKeptAndRegistrationIsIdempotent) {
  File("assets/A.asset.json", WithId("IdProbe", X));
  LogCapture log;
  auto* a = Load<IdProbe>("assets/A.asset.json");
  EXPECT_EQ(a->InternalID(), X);
  content->Assets().Serialize(*a);  // registers again before writing
  Registry().ProcessRegistration(*a);
  EXPECT_EQ(a->InternalID(), X);
  EXPECT_EQ(Registry().Find(X), a);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DataAssetWithIDTest, OfTwoLiveAssetsWithOneIdTheSecondGetsANewIdAndItsOwnUnlockState) {
  File("assets/Walker.asset.json", WithId("MonsterInformation", X));
  File("assets/WalkerCopy.asset.json", WithId("MonsterInformation", X));
  // Loading order decides who keeps X: the first asset holds it, and the copy finds it taken by a
  // live asset.
  auto* first = Load<MonsterInformation>("assets/Walker.asset.json");
  auto* copy = Load<MonsterInformation>("assets/WalkerCopy.asset.json");
  EXPECT_EQ(first->InternalID(), X);
  EXPECT_NE(copy->InternalID(), X);
  EXPECT_EQ(copy->InternalID().size(), 36u);
  EXPECT_EQ(Registry().Find(X), first);
  // The unlock flag is saved under the id, so with a shared id the copy would read as unlocked
  // too.
  first->Unlock();
  EXPECT_TRUE(first->IsUnlocked());
  EXPECT_FALSE(copy->IsUnlocked());
}

TEST_F(DataAssetWithIDTest, AnIdLeftByADestroyedAssetIsTakenOverWithItsUnlockState) {
  // The old asset is a probe because its stored id has to be changed; the new one is a
  // MonsterInformation because it can tell whether it is unlocked.
  File("assets/Old.asset.json", WithId("IdProbe", X));
  File("assets/New.asset.json", WithId("MonsterInformation", X));
  auto* old = Load<IdProbe>("assets/Old.asset.json");
  prefs->SetInt(std::string(X) + "_unlocked", 1);
  // The stored id changed before it went, so unregistering misses the id's entry.
  old->SetStoredId("changed");
  LogCapture log;
  content->Assets().Destroy(*old);
  EXPECT_TRUE(log.Contains("Unexpected object destroyed. changed"));
  // The entry for X is still there but no longer leads to an asset, and this is the state the next
  // load has to take over.
  EXPECT_TRUE(Registry().HasId(X));
  EXPECT_EQ(Registry().Find(X), nullptr);

  log.Clear();
  auto* taker = Load<MonsterInformation>("assets/New.asset.json");
  EXPECT_TRUE(log.Contains("Unexpected registration problem."));
  EXPECT_EQ(taker->InternalID(), X);
  EXPECT_EQ(Registry().Find(X), taker);
  EXPECT_TRUE(taker->IsUnlocked());
}

TEST_F(DataAssetWithIDTest, AChangedIdOfARegisteredAssetIsResetWithAnError) {
  File("assets/A.asset.json", WithId("IdProbe", X));
  auto* a = Load<IdProbe>("assets/A.asset.json");
  a->SetStoredId("edited");
  LogCapture log;
  // Serializing registers the asset first, and the id the registry holds for it wins over the
  // changed field.
  content->Assets().Serialize(*a);
  EXPECT_EQ(a->InternalID(), X);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].text, std::string("Inconsistency: A edited / ") + X);
}

TEST_F(DataAssetWithIDTest, HalfEntriesAreCompletedWithAWarning) {
  File("assets/A.asset.json", WithId("IdProbe", X));
  File("assets/B.asset.json", WithId("IdProbe", "0e0e0e0e-0000-4000-8000-000000000000"));
  auto* a = Load<IdProbe>("assets/A.asset.json");
  auto* b = Load<IdProbe>("assets/B.asset.json");
  LogCapture log;

  // The id's entry is gone while the asset's entry remains.
  b->SetStoredId(X);
  // With X borrowed, unregistering b drops the entry that leads from X to a, while the entry from
  // a to X stays.
  Registry().UnregisterObject(*b);
  EXPECT_FALSE(Registry().HasId(X));
  Registry().ProcessRegistration(*a);
  EXPECT_TRUE(log.Contains("Inconsistent database tracking."));
  EXPECT_EQ(Registry().Find(X), a);

  // The asset's entry is gone while the id's entry names it.
  log.Clear();
  // The reverse case: unregistering a under an id that is not its own removes the entry from a and
  // leaves the one from X. The stored id is then put back, so that only the map is incomplete.
  a->SetStoredId("other");
  Registry().UnregisterObject(*a);
  a->SetStoredId(X);
  EXPECT_EQ(Registry().IdOf(*a), nullptr);
  Registry().ProcessRegistration(*a);
  EXPECT_TRUE(log.Contains("Inconsistent database tracking."));
  ASSERT_NE(Registry().IdOf(*a), nullptr);
  EXPECT_EQ(*Registry().IdOf(*a), X);
}

TEST_F(DataAssetWithIDTest, DestroyingUnregistersAndEmptiesTheId) {
  File("assets/A.asset.json", WithId("IdProbe", X));
  auto* a = Load<IdProbe>("assets/A.asset.json");
  // Neither X nor empty, so a destroy hook that did not run would show.
  std::string idAfter = "unset";
  a->idAfterDestroy = &idAfter;
  LogCapture log;
  content->Assets().Destroy(*a);
  EXPECT_EQ(idAfter, "");
  EXPECT_FALSE(Registry().HasId(X));
  // The message still names X, so it has to be put together before the id is emptied.
  EXPECT_TRUE(log.Contains(std::string("Unexpected object destroyed. ") + X));
}

TEST_F(DataAssetWithIDTest, TheGameGoingTakesItsAssetsWithoutAWarning) {
  File("assets/A.asset.json", WithId("IdProbe", X));
  Load<IdProbe>("assets/A.asset.json");
  LogCapture log;
  // Takes down the asset store as a whole, which must not warn about the assets going with it,
  // unlike a single Destroy().
  content.reset();
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(DataAssetWithIDTest, RegisteringATakenIdWithoutReplaceFails) {
  File("assets/A.asset.json", WithId("IdProbe", X));
  auto* a = Load<IdProbe>("assets/A.asset.json");
  auto& b = content->Assets().Create<IdProbe>("B");
  // Create() has already registered b under an id of its own; changing the field makes it ask for
  // the id that a holds. The refusal must leave a's entry as it was.
  b.SetStoredId(X);
  EXPECT_THROW(Registry().RegisterObject(b, false), ArgumentError);
  EXPECT_EQ(Registry().Find(X), a);
}

TEST_F(DataAssetWithIDTest, ValidationReportsIdsThatWouldLoseSavedState) {
  File("assets/Missing.asset.json", R"({"type": "IdProbe", "fields": {}})");
  File("assets/Odd.asset.json", WithId("IdProbe", "walker"));
  File("assets/One.asset.json", WithId("IdProbe", X));
  File("assets/Two.asset.json", WithId("IdProbe", X));
  content->Assets().SetValidating(true);
  ContentProblems problems;
  // LoadAsset() is called directly because the Load() helper fails on any problem. One comes
  // before Two, so Two is reported as the duplicate and One passes, which makes three problems
  // from four files, in loading order.
  for (auto* p : {"assets/Missing.asset.json", "assets/Odd.asset.json", "assets/One.asset.json",
                  "assets/Two.asset.json"})
    content->Assets().LoadAsset(p, problems);
  ASSERT_EQ(problems.Count(), 3);
  EXPECT_EQ(problems.Items()[0].file, "assets/Missing.asset.json");
  EXPECT_EQ(problems.Items()[0].path, "$.fields._internalId");
  EXPECT_NE(problems.Items()[0].message.find("needs a stored id"), std::string::npos);
  EXPECT_EQ(
      problems.Items()[1].ToString(),
      "assets/Odd.asset.json: $.fields._internalId: 'walker' is not a GUID (32 lower-case hexadecimal digits "
      "in groups 8-4-4-4-12)");
  EXPECT_EQ(problems.Items()[2].ToString(), std::string("assets/Two.asset.json: $.fields._internalId: id '") +
                                                X +
                                                "' is also the id of assets/One.asset.json; one of the two "
                                                "would get a new id on every run and lose "
                                                "its saved state");
}

}  // namespace
}  // namespace skyrend::models
