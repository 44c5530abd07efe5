/*
 * Runs the scene loader on scene files held in memory and checks both the scenes it builds and the
 * problems it reports. A test stores text under a path, loads that path at once or asynchronously,
 * and gets an operation that carries either the scene or the problems. Asynchronous loads and
 * unloads finish only when the world runs a frame, so those tests look at the state before and
 * after Frame. ProbeComponent's counters show when objects woke compared with building, reference
 * resolving and the navigation bake.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "platform/Log.h"

namespace skyrend::testing {
namespace {

// One scene that uses the alternatives of the format: a layer by name and by number, a scale as
// one number and as three. "#heli" finds an object by its id, and "#heli/Rotor" goes on from there
// to a child by name, as Rotor has no id. The tests below depend on the order of the three roots
// and of Spawner's two components.
constexpr const char* Level = R"({"objects": [
  {"id": "heli", "name": "Helicopter", "layer": "Helicopter",
   "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2},
   "components": [{"type": "ProbeTarget", "fields": {"_value": 5}}],
   "children": [{"name": "Rotor", "active": false, "transform": {"scale": [1, 0.5, 1]}}]},
  {"name": "Spawner", "components": [
     {"type": "ProbeComponent", "fields": {"_target": "#heli", "_object": "#heli/Rotor", "_count": 8}},
     {"type": "ProbeComponent", "enabled": false}]},
  {"name": "Third", "layer": 8}
]})";

class SceneLoaderTest : public ContentFixture {
 protected:
  // The text is stored before each test body runs, so any test here can load this path without
  // further setup.
  SceneLoaderTest() { File("scenes/levels/Level01.scene.json", Level); }
};

TEST_F(SceneLoaderTest, BuildsRootsInOrderWithTheirAuthoredState) {
  Scene& scene = LoadNow("scenes/levels/Level01.scene.json");
  EXPECT_EQ(scene.Path(), "scenes/levels/Level01.scene.json");
  EXPECT_EQ(scene.Name(), "Level01");
  ASSERT_EQ(scene.RootCount(), 3);
  SceneObject& heli = *scene.RootObjects()[0];
  EXPECT_EQ(heli.Name(), "Helicopter");
  EXPECT_EQ(scene.RootObjects()[1]->Name(), "Spawner");
  EXPECT_EQ(scene.RootObjects()[2]->Name(), "Third");
  // The file says "Helicopter"; 9 is the number RegisterProbeTypes gave that name. Third wrote 8
  // directly.
  EXPECT_EQ(heli.Layer(), 9);
  EXPECT_EQ(scene.RootObjects()[2]->Layer(), 8);
  EXPECT_EQ(heli.LocalPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(heli.LocalScale(), glm::vec3(2));
  // The authored 90 is the turn about y, which has to bring forward onto +X. Two unit vectors have
  // a dot product of 1 only when they point the same way; the tolerance absorbs float rounding in
  // the rotation.
  EXPECT_NEAR(glm::dot(heli.Forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-5f);
  SceneObject* rotor = heli.FindChild("Rotor");
  ASSERT_NE(rotor, nullptr);
  EXPECT_FALSE(rotor->ActiveSelf());
  EXPECT_EQ(rotor->LocalScale(), glm::vec3(1, 0.5f, 1));
  auto probes = scene.RootObjects()[1]->GetComponents<ProbeComponent>();
  // Stops here on a wrong count, because the lines below index both entries. Entry 0 has to be the
  // one authored first, the one with _count 8.
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_EQ(probes[0]->_count, 8);
  EXPECT_EQ(probes[0]->_target.Get(), heli.GetComponent<ProbeTarget>());
  EXPECT_EQ(probes[0]->_object.Get(), rotor);
  EXPECT_FALSE(probes[1]->Enabled());
}

TEST_F(SceneLoaderTest, ObjectsWakeAfterTheWholeSceneIsBuiltAndReferencesResolved) {
  Scene& scene = LoadNow("scenes/levels/Level01.scene.json");
  auto probes = scene.RootObjects()[1]->GetComponents<ProbeComponent>();
  EXPECT_EQ(probes[0]->creates, 1);
  EXPECT_EQ(probes[0]->enables, 1);
  // Read from inside OnCreate, so this proves the order: _target was resolved before the component
  // woke.
  EXPECT_TRUE(probes[0]->targetSetWhenCreated);
  // A disabled component is created but not enabled.
  EXPECT_EQ(probes[1]->creates, 1);
  EXPECT_EQ(probes[1]->enables, 0);
}

// Waits for a load inside a routine and notes what it finds on resuming. The operation is a
// member, so the test can look at it while the routine is suspended.
class Waiter : public Behaviour {
 public:
  SceneLoadOperation op;
  std::string seen;
  // Stays -1 until the wait ends, which no real frame number can be mistaken for.
  long long doneFrame = -1;
  // The path is taken by value because a coroutine keeps its own copy of such a parameter; a
  // reference to the caller's temporary string would dangle after the first suspension. The loader
  // is taken by reference and has to outlive the routine.
  Routine Load(SceneLoader& loader, std::string path) {
    op = loader.LoadSceneAsync(path);
    co_await op;
    doneFrame = GetWorld().Time().frameCount;
    seen = op.GetScene() ? op.GetScene()->Path() : "none";
  }
};

TEST_F(SceneLoaderTest, AsyncLoadCompletesOnALaterFrameAndARoutineCanWaitForIt) {
  auto* waiter = world.CreateObject("waiter").AddComponent<Waiter>();
  world.Frame(1 / 60.0f);
  waiter->StartRoutine(waiter->Load(Scenes(), "scenes/levels/Level01.scene.json"));
  EXPECT_FALSE(waiter->op.IsDone());
  EXPECT_EQ(waiter->op.Progress(), 0.0f);
  // Until the next frame the world does not list the scene at all, not even as half loaded.
  EXPECT_EQ(world.FindSceneByPath("scenes/levels/Level01.scene.json"), nullptr);
  world.Frame(1 / 60.0f);
  EXPECT_TRUE(waiter->op.IsDone());
  EXPECT_TRUE(waiter->op.Succeeded());
  EXPECT_EQ(waiter->op.Progress(), 1.0f);
  EXPECT_EQ(waiter->seen, "scenes/levels/Level01.scene.json");
  // One frame ran before the routine started and one after, so the routine resumed within the very
  // frame that completed the load, not one later.
  EXPECT_EQ(waiter->doneFrame, 2);
  // Additive: the active scene stays what it was.
  EXPECT_NE(&world.ActiveScene(), waiter->op.GetScene());
}

TEST_F(SceneLoaderTest, UnloadCompletesLaterAndTakesObjectsMadeInTheSceneAtRunTime) {
  Scene& level = LoadNow("scenes/levels/Level01.scene.json");
  Scene& before = world.ActiveScene();
  // CreateObject puts new objects into the active scene, so this has to come before "spawned at
  // run time" is made.
  world.SetActiveScene(level);
  SceneObject& spawned = world.CreateObject("spawned at run time");
  EXPECT_EQ(spawned.GetScene(), &level);
  // Handles turn false once their object is gone, so they can be tested after the unload; the
  // plain references to the same objects must not be used then.
  Handle<SceneObject> spawnedHandle(&spawned), heli(level.RootObjects()[0]);
  SceneObject& survivor = world.CreateObject("survivor");
  // The survivor was created in the level too; marking it persistent is what keeps it alive
  // through the unload.
  world.MarkPersistent(survivor);
  Handle<SceneObject> survivorHandle(&survivor);

  AsyncOperation unload = Scenes().UnloadSceneAsync(level);
  EXPECT_FALSE(unload.IsDone());
  // The request alone destroys nothing: the objects live on until the frame runs.
  EXPECT_TRUE(heli);
  world.Frame(1 / 60.0f);
  EXPECT_TRUE(unload.IsDone());
  EXPECT_FALSE(heli);
  EXPECT_FALSE(spawnedHandle);
  EXPECT_TRUE(survivorHandle);
  EXPECT_EQ(world.FindSceneByPath("scenes/levels/Level01.scene.json"), nullptr);
  // The unloaded scene was the active one, so the world has to fall back to another, here the one
  // that was active before.
  EXPECT_EQ(&world.ActiveScene(), &before);
  // The persistent scene can't be unloaded. The call throws at once instead of returning an
  // operation that fails.
  EXPECT_THROW(Scenes().UnloadSceneAsync(world.PersistentScene()), InvalidOperationError);
}

TEST_F(SceneLoaderTest, SingleModeReplacesTheLoadedScenesAndBecomesActive) {
  File("scenes/Menu.scene.json", R"({"objects": [{"name": "Menu"}]})");
  Scene& level = LoadNow("scenes/levels/Level01.scene.json");
  Handle<SceneObject> heli(level.RootObjects()[0]);
  auto op = Scenes().LoadSceneNow("scenes/Menu.scene.json", LoadSceneMode::Single);
  ASSERT_NE(op.GetScene(), nullptr);
  EXPECT_EQ(&world.ActiveScene(), op.GetScene());
  // No frame has run since the call: a replacing load done with LoadSceneNow has already destroyed
  // the old objects when it returns.
  EXPECT_FALSE(heli);
  ASSERT_EQ(world.LoadedScenes().size(), 1u);
  EXPECT_EQ(world.LoadedScenes()[0]->Path(), "scenes/Menu.scene.json");
}

// Listeners run at the boundary guard on every path: what one throws is logged and the load or unload it
// heard still goes through (a replacing load used to let it escape and leave the new scene unwoken).
TEST_F(SceneLoaderTest, AThrowingSceneListenerIsLoggedAndTheLoadOrUnloadGoesThrough) {
  File("scenes/Menu.scene.json",
       R"({"objects": [{"name": "Menu", "components": [{"type": "ProbeComponent"}]}]})");
  // Both subscriptions are keyed by the fixture's address, which Unsubscribe at the end uses to
  // drop them.
  Scenes().SceneUnloading.Subscribe(this, [](Scene&) { throw std::runtime_error("unloading went wrong"); });
  // Throws an int, so there is no what() to log and the guard has to use its fallback text.
  Scenes().SceneLoaded.Subscribe(this, [](Scene&) { throw 7; });
  LogCapture log;
  Scene& level = LoadNow("scenes/levels/Level01.scene.json");
  EXPECT_TRUE(
      log.Contains("scene loaded listener of 'Level01' failed: an exception that is not a std::exception"));
  Handle<SceneObject> heli(level.RootObjects()[0]);

  auto replace = Scenes().LoadSceneNow("scenes/Menu.scene.json", LoadSceneMode::Single);
  ASSERT_NE(replace.GetScene(), nullptr);
  // The loaded listener throws for Menu as well, yet the operation still counts as a success.
  EXPECT_TRUE(replace.Succeeded());
  EXPECT_TRUE(log.Contains("scene unloading listener of 'Level01' failed: unloading went wrong"));
  EXPECT_FALSE(heli);
  ASSERT_EQ(world.LoadedScenes().size(), 1u);
  EXPECT_TRUE(replace.GetScene()->RootObjects()[0]->Components().at(0)->IsCreated());  // woke

  // Empties the capture so that what is checked below can only come from the unload.
  log.Clear();
  AsyncOperation unload = Scenes().UnloadSceneAsync(*replace.GetScene());
  world.Frame(1 / 60.0f);
  EXPECT_TRUE(unload.IsDone());
  EXPECT_TRUE(log.Contains("scene unloading listener of 'Menu' failed: unloading went wrong"));
  EXPECT_EQ(world.FindSceneByPath("scenes/Menu.scene.json"), nullptr);
  Scenes().SceneUnloading.Unsubscribe(this);
  Scenes().SceneLoaded.Unsubscribe(this);
}

TEST_F(SceneLoaderTest, ASceneWithProblemsIsRefusedItsLinesLoggedAndTheWorldGoesOn) {
  File("scenes/Broken.scene.json", R"({"objects": [{"name": "A", "components": [{"type": "Gone"}]}]})");
  LogCapture log;
  // Taking the asynchronous path shows that a refusal also arrives through the operation: it is
  // done, has not succeeded and has no scene.
  auto op = Scenes().LoadSceneAsync("scenes/Broken.scene.json");
  world.Frame(1 / 60.0f);
  EXPECT_TRUE(op.IsDone());
  EXPECT_FALSE(op.Succeeded());
  EXPECT_EQ(op.GetScene(), nullptr);
  const std::string line =
      "scenes/Broken.scene.json: $.objects[0].components[0].type: unknown component type 'Gone'";
  EXPECT_TRUE(op.Problems().Contains(line));
  EXPECT_TRUE(log.Contains(line));
  EXPECT_EQ(world.FindSceneByPath("scenes/Broken.scene.json"), nullptr);
  // Still usable afterwards.
  EXPECT_NE(Scenes().LoadSceneNow("scenes/levels/Level01.scene.json").GetScene(), nullptr);
}

TEST_F(SceneLoaderTest, BadFilesAreProblemsNotCrashes) {
  // Each pair is a file's text and the first problem expected, without the leading path. Positions
  // count from 0: in the case with 1E+999 the number sits in the second object entry, first inner
  // list, second value, hence $.objects[1][0][1]. That entry has the wrong shape too, yet the
  // range problem has to come first. A double ends near 1.8e308, so 1e309 is already out of range.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"",
       "$: invalid JSON: parse error at line 1, column 1: syntax error while parsing value - unexpected end "
       "of "
       "input; expected '[', '{', or a literal"},
      {"[]", "$: expected an object with \"objects\", got a list of 0"},
      {R"({"objects": {}})", "$.objects: expected a list of objects, got an object"},
      {R"({"objects": [], "extra": 1})", "$.extra: unknown key 'extra' (a scene has objects, navigation)"},
      {R"({"objects": [3]})", "$.objects[0]: expected an object (a scene object), got a number"},
      {R"({"objects": [{"childs": []}]})",
       "$.objects[0].childs: unknown key 'childs' (an object has id, name, active, layer, transform, "
       "components, "
       "children)"},
      {R"({"objects": [{"id": "a"}, {"id": "a"}]})",
       "$.objects[1].id: id 'a' is used twice in this file (first at $.objects[0])"},
      {R"({"objects": [{"layer": "Sky"}]})",
       "$.objects[0].layer: unknown layer 'Sky' (known: Default, Monster, Helicopter)"},
      {R"({"objects": [{"layer": 40}]})",
       "$.objects[0].layer: expected a layer name or number 0-31, got a number"},
      {R"({"objects": [{"transform": {"spin": 1}}]})",
       "$.objects[0].transform.spin: unknown key 'spin' (a transform has position, rotation, scale)"},
      {R"({"objects": [{"components": [{"type": "ProbeAsset"}]}]})",
       "$.objects[0].components[0].type: 'ProbeAsset' is not a component type"},
      {R"({"objects": [{"components": [{"fields": {}}]}]})",
       "$.objects[0].components[0]: a component needs a \"type\""},
      {R"({"objects": [], "navigation": "scenes/none.nav"})", "$.navigation: no such file 'scenes/none.nav'"},
      // Too large for a double: the parser's range error is a problem like any other.
      {"1e309", "$: number out of range"},
      {R"({"objects": [], "x": -1e400})", "$.x: number out of range"},
      {R"({"objects": [{"children": [{}, {"transform": {"scale": [1, 1e309, 1]}}]}]})",
       "$.objects[0].children[1].transform.scale[1]: number out of range"},
      {R"({"objects": [[0], [[2, 1E+999]]]})", "$.objects[1][0][1]: number out of range"},
      // The parser would keep the last value of a repeated key without a word.
      {R"({"objects": [{"name": "A", "layer": "Default", "name": "B"}]})",
       "$.objects[0].name: the key \"name\" is given twice in this object (which value is meant?)"},
      {R"({"objects": [], "objects": []})",
       "$.objects: the key \"objects\" is given twice in this object (which value is meant?)"},
  };
  // Gives each case a path of its own (bad0, bad1 and so on), so no case can see the text or the
  // result of an earlier one.
  int n = 0;
  for (auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    const std::string path = "scenes/bad" + std::to_string(n++) + ".scene.json";
    File(path, text);
    LogCapture quiet;
    auto op = Scenes().LoadSceneNow(path);
    EXPECT_EQ(op.GetScene(), nullptr);
    // Has to stop the test when there are no problems, since the next line reads entry 0. Only
    // that first problem is compared; a file may have more.
    ASSERT_FALSE(op.Problems().Empty());
    EXPECT_EQ(op.Problems().Items()[0].ToString(), path + ": " + expected);
  }
}

TEST_F(SceneLoaderTest, DeeplyNestedObjectsAreRefusedNotRecursedIntoForever) {
  std::string text = R"({"objects": [)";
  // Opens 200 levels, and the next loop closes as many, so the text is well-formed JSON and the
  // refusal can only be about depth.
  for (int i = 0; i < 200; ++i) text += R"({"children": [)";
  for (int i = 0; i < 200; ++i) text += "]}";
  text += "]}";
  File("scenes/deep.scene.json", text);
  LogCapture quiet;
  auto op = Scenes().LoadSceneNow("scenes/deep.scene.json");
  EXPECT_EQ(op.GetScene(), nullptr);
  // Exactly one: the loader stops at the limit and doesn't report again for each of the deeper
  // levels.
  ASSERT_EQ(op.Problems().Count(), 1);
  EXPECT_NE(op.Problems().Items()[0].message.find("nested more than 64 levels"), std::string::npos);
}

TEST_F(SceneLoaderTest, TheNavigationBakeIsHandedToItsLoaderBeforeObjectsWake) {
  // The text is arbitrary, as the loaders set below never read the file; it only has to exist, or
  // the scene would be refused for naming no such file.
  File("scenes/levels/Level02.nav", "bake");
  File(
      "scenes/levels/Level02.scene.json",
      R"({"navigation": "scenes/levels/Level02.nav", "objects": [{"components": [{"type": "ProbeComponent"}]}]})");
  std::string seenPath;
  // -1 means the bake loader never ran, 0 that it saw a built but unwoken scene, 1 anything else.
  int createsAtBake = -1;
  // Captures the locals above by reference, so it must not be called once they are gone; the
  // second SetNavigationBakeLoader replaces it before that.
  Scenes().SetNavigationBakeLoader([&](Scene& scene, const std::string& bake, const std::string& full) {
    seenPath = bake;
    EXPECT_NE(full.find("scenes/levels/Level02.nav"), std::string::npos);
    // Built, so the bake can be checked against the geometry, but not woken yet.
    createsAtBake =
        scene.RootCount() == 1 && !scene.RootObjects()[0]->Components().at(0)->IsCreated() ? 0 : 1;
  });
  Scene& s = LoadNow("scenes/levels/Level02.scene.json");
  EXPECT_EQ(seenPath, "scenes/levels/Level02.nav");
  EXPECT_EQ(createsAtBake, 0);
  EXPECT_EQ(Scenes().NavigationBakeOf(s), "scenes/levels/Level02.nav");

  // An exception from the bake loader must not escape LoadSceneNow. It becomes a problem at the
  // file's root, $, and no scene is handed out.
  Scenes().SetNavigationBakeLoader(
      [](Scene&, const std::string&, const std::string&) { throw std::runtime_error("bad bake"); });
  LogCapture quiet;
  auto op = Scenes().LoadSceneNow("scenes/levels/Level02.scene.json");
  EXPECT_EQ(op.GetScene(), nullptr);
  EXPECT_TRUE(
      op.Problems().Contains("scenes/levels/Level02.scene.json: $: the scene could not be built: bad bake"));
}

}  // namespace
}  // namespace skyrend::testing
