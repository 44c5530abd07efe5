// Objects made while a scene's objects wake belong to that scene, whichever scene is active.
#include <gtest/gtest.h>

#include "platform/scene/World.h"

namespace skyrend {
namespace {

// Makes helper objects when created, as a path maker makes its waypoints.
class PathMaker : public Behaviour {
 public:
  std::vector<Handle<SceneObject>> made;

 protected:
  void OnCreate() override {
    for (int i = 0; i < 3; ++i) made.push_back(&GetWorld().CreateObject("Waypoint" + std::to_string(i)));
  }
};

TEST(SceneOwnershipTest, HelpersMadeWhileAnAdditiveSceneWakesDieWithThatScene) {
  World w;
  Scene& level = w.CreateScene("scenes/levels/Extra.scene.json");
  Scene& active = w.ActiveScene();
  SceneObject* root;
  {
    World::BuildScope build(w);
    root = &w.CreateObject("Paths", nullptr, &level);
    root->AddComponent<PathMaker>();
  }
  EXPECT_EQ(w.WakingScene(), nullptr);
  w.WakeHierarchy(*root);
  EXPECT_EQ(w.WakingScene(), nullptr);
  auto* maker = root->GetComponent<PathMaker>();
  ASSERT_EQ(maker->made.size(), 3u);
  for (auto& h : maker->made) EXPECT_EQ(h->GetScene(), &level);
  EXPECT_EQ(level.RootCount(), 4);
  EXPECT_EQ(&w.ActiveScene(), &active);

  // Made later, outside any wake: the active scene, as before.
  EXPECT_EQ(w.CreateObject("Loose").GetScene(), &active);

  std::vector<Handle<SceneObject>> helpers = maker->made;
  w.UnloadSceneNow(level);
  for (auto& h : helpers) EXPECT_FALSE(h);
  EXPECT_NE(w.FindObjectByName("Loose"), nullptr);
}

TEST(SceneOwnershipTest, CreateObjectNamesItsSceneAndRefusesAParentFromAnother) {
  World w;
  Scene& other = w.CreateScene("scenes/Other.scene.json");
  auto& there = w.CreateObject("There", nullptr, &other);
  EXPECT_EQ(there.GetScene(), &other);
  EXPECT_EQ(w.CreateObject("Child", &there).GetScene(), &other);
  auto& here = w.CreateObject("Here");
  EXPECT_THROW(w.CreateObject("Confused", &here, &other), ArgumentError);
  Scene stranger(99, "scenes/NotLoaded.scene.json");
  EXPECT_THROW(w.CreateObject("Lost", nullptr, &stranger), ArgumentError);
}

}  // namespace
}  // namespace skyrend
