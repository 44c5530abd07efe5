/*
 * Checks how the asset cache loads, shares, destroys and writes back data assets, using JSON files
 * held in memory. The fixture writes two assets that refer to each other and two scenes that refer
 * to the first of them, so a single load already exercises a cycle and a second one exercises
 * sharing. Tests load through scenes with LoadNow or directly with Asset, then compare the
 * pointers they get and read the counters kept by the probe assets. Cases that are meant to fail
 * call the loaders themselves, because LoadNow and Asset turn any problem into a test failure.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "platform/Log.h"

namespace skyrend::testing {
namespace {

// The constructor only supplies file text; nothing is loaded until a test asks for it, so a test
// can add files of its own first.
class AssetCacheTest : public ContentFixture {
 protected:
  AssetCacheTest() {
    // A and B name each other on purpose, so loading either one leads back to where it started.
    // The counts 1 and 2 tell them apart.
    File("assets/A.asset.json",
         R"({"type": "ProbeAsset", "fields": {"_count": 1, "_other": "assets/B.asset.json"}})");
    File("assets/B.asset.json",
         R"({"type": "ProbeAsset", "fields": {"_count": 2, "_other": "assets/A.asset.json"}})");
    File(
        "scenes/One.scene.json",
        R"({"objects": [{"components": [{"type": "ProbeComponent", "fields": {"_asset": "assets/A.asset.json"}}]}]})");
    File(
        "scenes/Two.scene.json",
        R"({"objects": [{"components": [{"type": "ProbeComponent", "fields": {"_asset": "assets/A.asset.json"}}]}]})");
  }
  // A problem is a non-fatal failure here, so the pointer is returned even then. A caller that
  // dereferences it relies on the file being good.
  ProbeAsset* Asset(const std::string& path) {
    ContentProblems problems;
    auto* a = Assets().Load<ProbeAsset>(path, problems);
    EXPECT_TRUE(problems.Empty()) << Lines(problems);
    return a;
  }
};

TEST_F(AssetCacheTest, AnAssetIsLoadedOnceEnabledOnceAndSharedAcrossScenes) {
  Scene& one = LoadNow("scenes/One.scene.json");
  Scene& two = LoadNow("scenes/Two.scene.json");
  auto* a = one.RootObjects()[0]->GetComponent<ProbeComponent>()->_asset.Get();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(two.RootObjects()[0]->GetComponent<ProbeComponent>()->_asset.Get(), a);
  EXPECT_EQ(Asset("assets/A.asset.json"), a);
  // A has been asked for three times by now, twice by scenes and once directly, so counts of 1
  // show that the later requests reused the first load.
  EXPECT_EQ(a->enables, 1);
  EXPECT_EQ(a->deserialized, 1);
  EXPECT_TRUE(a->IsEnabled());
  EXPECT_EQ(a->AssetName(), "A");
  EXPECT_EQ(a->Path(), "assets/A.asset.json");
  // Assets that name each other find each other.
  ASSERT_TRUE(a->_other);
  // The count of 2 identifies this as B from its file, and the next check closes the loop: B's
  // reference is the same A, not a second copy.
  EXPECT_EQ(a->_other->_count, 2);
  EXPECT_EQ(a->_other->_other.Get(), a);
}

TEST_F(AssetCacheTest, AssetsOutliveTheScenesThatUseThem) {
  Scene& one = LoadNow("scenes/One.scene.json");
  // Held as a handle, so that a destroyed asset would show as an empty handle below rather than as
  // a dangling pointer.
  Handle<ProbeAsset> a = one.RootObjects()[0]->GetComponent<ProbeComponent>()->_asset;
  Scenes().UnloadSceneAsync(one);
  // The unload is asynchronous, so a frame runs before the test looks at what is left.
  world.Frame(1 / 60.0f);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->disables, 0);
  EXPECT_EQ(LoadNow("scenes/Two.scene.json").RootObjects()[0]->GetComponent<ProbeComponent>()->_asset.Get(),
            a.Get());
}

TEST_F(AssetCacheTest, DestroyingAnAssetDisablesItAndItsHandlesReadNone) {
  auto* a = Asset("assets/A.asset.json");
  Handle<ProbeAsset> handle(a);
  // B gets a handle of its own before A goes, because the pointer a must not be used after
  // Destroy.
  Handle<ProbeAsset> other = a->_other;
  Assets().Destroy(*a);
  EXPECT_FALSE(handle);
  // B itself stays alive; just its reference back to A now reads as none.
  EXPECT_FALSE(other->_other);
  EXPECT_EQ(Assets().FindAsset("assets/A.asset.json"), nullptr);
  // Loading it again makes a new one.
  auto* again = Asset("assets/A.asset.json");
  // The old address is not compared, since a new object may be given the same memory. The enable
  // count of 1 is what marks a fresh object.
  EXPECT_NE(again, nullptr);
  EXPECT_EQ(again->enables, 1);
}

TEST_F(AssetCacheTest, TheCacheDisablesThenDestroysItsAssetsWhenItGoes) {
  std::vector<std::string> journal;
  auto* a = Asset("assets/A.asset.json");
  auto& made = Assets().Create<ProbeAsset>("Made");
  EXPECT_EQ(made.enables, 1);
  EXPECT_EQ(made.Path(), "");
  a->journal = a->_other->journal = made.journal = &journal;
  Handle<ProbeAsset> handle(&made);
  // Resetting here, rather than leaving it to the fixture's destructor, keeps the local journal
  // alive while the assets still write to it.
  content.reset();
  EXPECT_FALSE(handle);
  // All three are disabled before the first is destroyed, so no asset is disabled after one it
  // refers to has gone. In both passes Made, created last, comes first and A, the first one asked
  // for, comes last.
  EXPECT_EQ(journal, (std::vector<std::string>{"Made.disable", "B.disable", "A.disable", "Made.destroy",
                                               "B.destroy", "A.destroy"}));
}

TEST_F(AssetCacheTest, AFailedAssetIsNotLoadedAndRepeatsItsProblems) {
  File("assets/Bad.asset.json", R"({"type": "ProbeAsset", "fields": {"_count": -1}})");
  File("assets/Typo.asset.json", R"({"type": "ProbeAset", "fields": {}})");
  File("assets/Wrong.asset.json", R"({"type": "Material", "fields": {}})");
  File(
      "scenes/Uses.scene.json",
      R"({"objects": [{"components": [{"type": "ProbeComponent", "fields": {"_asset": "assets/Bad.asset.json"}}]}]})");
  File(
      "scenes/WrongType.scene.json",
      R"({"objects": [{"components": [{"type": "ProbeComponent", "fields": {"_asset": "assets/Wrong.asset.json"}}]}]})");
  LogCapture quiet;
  ContentProblems problems;
  EXPECT_EQ(Assets().LoadAsset("assets/Bad.asset.json", problems), nullptr);
  EXPECT_EQ(Lines(problems), "assets/Bad.asset.json: $.fields._count: must not be negative\n");
  // Emptied so that the next comparison sees the second file's line alone.
  problems = {};
  EXPECT_EQ(Assets().LoadAsset("assets/Typo.asset.json", problems), nullptr);
  EXPECT_EQ(Lines(problems), "assets/Typo.asset.json: $.type: unknown data asset type 'ProbeAset'\n");
  // The bad asset has already failed once above. The scene must still report the asset's own line
  // first, then the line for the field that named it.
  auto op = Scenes().LoadSceneNow("scenes/Uses.scene.json");
  EXPECT_EQ(Lines(op.Problems()),
            "assets/Bad.asset.json: $.fields._count: must not be negative\n"
            "scenes/Uses.scene.json: $.objects[0].components[0].fields._asset: data asset "
            "'assets/Bad.asset.json' has "
            "problems\n");
  // This asset is sound but of another type, so the one problem belongs to the scene's field and
  // not to the asset file.
  op = Scenes().LoadSceneNow("scenes/WrongType.scene.json");
  EXPECT_EQ(
      Lines(op.Problems()),
      "scenes/WrongType.scene.json: $.objects[0].components[0].fields._asset: 'assets/Wrong.asset.json' is a "
      "Material, expected a ProbeAsset\n");
}

TEST_F(AssetCacheTest, SerializeWritesTheStoredFieldsAfterTheBeforeWriteHook) {
  File("templates/T.template.json", R"({"name": "T"})");
  File(
      "assets/C.asset.json",
      R"({"type": "ProbeAsset", "fields": {"_count": 6, "_label": "c", "_template": "templates/T.template.json"}})");
  auto* c = Asset("assets/C.asset.json");
  auto j = Assets().Serialize(*c);
  EXPECT_EQ(c->serialized, 1);
  EXPECT_EQ(j["type"], "ProbeAsset");
  EXPECT_EQ(j["fields"]["_count"], 6);
  EXPECT_EQ(j["fields"]["_label"], "c");
  // The template goes out as the path of its file, the same form it was read from.
  EXPECT_EQ(j["fields"]["_template"], "templates/T.template.json");
  EXPECT_TRUE(j["fields"]["_other"].is_null());
  // What is written reads back the same.
  File("assets/Copy.asset.json", j.dump());
  auto* copy = Asset("assets/Copy.asset.json");
  // The dumped text holds a null _other, so the reader also has to accept null for an unset
  // reference.
  EXPECT_EQ(Assets().Serialize(*copy)["fields"], j["fields"]);
}

TEST_F(AssetCacheTest, AssetsCannotReferenceSceneObjects) {
  LogCapture quiet;
  File("assets/Obj.asset.json",
       R"({"type": "ProbeAsset", "fields": {"_target": "#thing", "_other": "#thing"}})");
  ContentProblems problems;
  Assets().LoadAsset("assets/Obj.asset.json", problems);
  // Both fields hold the same text, but _other wants an asset and looks for a file of that name,
  // while _target is refused as a scene reference. The line for _other comes first although the
  // file names _target first.
  EXPECT_EQ(Lines(problems),
            "assets/Obj.asset.json: $.fields._other: no such file '#thing'\n"
            "assets/Obj.asset.json: $.fields._target: a data asset cannot reference objects of a scene or "
            "template\n");
}

}  // namespace
}  // namespace skyrend::testing
