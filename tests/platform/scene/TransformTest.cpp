/*
 * Checks how scene objects in a world derive their placement, activity and scene from their
 * parents, and how the world reports changes to tracked objects. Objects are made through the
 * world and moved by their local or world setters, then read back through a child, a handle or the
 * list of changes.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/World.h"

namespace skyrend {
namespace {

// Compares each component on its own, with a small tolerance because rotations go through rounded
// sines and cosines.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, ChildWorldPoseComposesParentTranslationRotationScale) {
  World w;
  auto& parent = w.CreateObject("p");
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  parent.SetLocalScale({2, 2, 2});
  auto& child = w.CreateObject("c", &parent);
  // The parent scales (0, 0, 1) to (0, 0, 2), turns it to (2, 0, 0) and then adds its own
  // position, giving x = 12.
  child.SetLocalPosition({0, 0, 1});
  // +90 degrees about Y turns +Z onto +X (clockwise seen from above, left-handed).
  ExpectNear(child.Position(), {12, 0, 0});
  ExpectNear(child.Forward(), {1, 0, 0});
  ExpectNear(child.LossyScale(), {2, 2, 2});
  parent.SetLocalPosition({0, 5, 0});  // moving the parent moves the child
  ExpectNear(child.Position(), {2, 5, 0});
}

TEST(TransformTest, ReparentingKeepsWorldPlacementUnlessAskedNotTo) {
  World w;
  auto& a = w.CreateObject("a");
  a.SetPosition({1, 2, 3});
  auto& b = w.CreateObject("b");
  b.SetPosition({5, 0, 0});
  b.SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
  a.SetParent(&b);
  ExpectNear(a.Position(), {1, 2, 3});
  // With false the local values stay as they are. Without a parent, local and world placement are
  // then the same, and the object goes to the end of the scene's roots.
  a.SetParent(nullptr, false);
  ExpectNear(a.Position(), a.LocalPosition());
  EXPECT_EQ(w.ActiveScene().RootObjects().back(), &a);
}

// Only a difference between versions counts, not its size. A grandparent's move and a parent's
// change of scale must both reach c.
TEST(TransformTest, PoseVersionMovesWhenAnAncestorMoves) {
  World w;
  auto& a = w.CreateObject("a");
  auto& b = w.CreateObject("b", &a);
  auto& c = w.CreateObject("c", &b);
  auto v = c.PoseVersion();
  (void)c.Position();
  a.SetLocalPosition({1, 0, 0});
  EXPECT_NE(c.PoseVersion(), v);
  v = c.PoseVersion();
  (void)c.Position();
  b.SetLocalScale({2, 2, 2});
  EXPECT_NE(c.PoseVersion(), v);
}

TEST(TransformTest, ParentingUnderOwnDescendantIsRefused) {
  World w;
  auto& a = w.CreateObject("a");
  auto& b = w.CreateObject("b", &a);
  // Accepting it would close the hierarchy into a loop.
  EXPECT_THROW(a.SetParent(&b), ArgumentError);
}

TEST(TransformTest, DeactivatingAParentDeactivatesTheSubtreeInHierarchyOnly) {
  World w;
  auto& a = w.CreateObject("a");
  auto& b = w.CreateObject("b", &a);
  a.SetActive(false);
  // The child's own flag is untouched, which is why it comes back once the parent is active again.
  EXPECT_TRUE(b.ActiveSelf());
  EXPECT_FALSE(b.ActiveInHierarchy());
  a.SetActive(true);
  EXPECT_TRUE(b.ActiveInHierarchy());
}

TEST(TransformTest, PersistentObjectsMoveToThePersistentSceneAndSurviveUnload) {
  World w;
  auto& level = w.CreateScene("scenes/Level1.scene.json");
  w.SetActiveScene(level);
  auto& keep = w.CreateObject("keep");
  auto& gone = w.CreateObject("gone");
  Handle<SceneObject> hk(&keep), hg(&gone);
  // Must come before the unload, since it takes the object out of the level's scene.
  w.MarkPersistent(keep);
  EXPECT_EQ(keep.GetScene(), &w.PersistentScene());
  // The name is the path without its folder and without ".scene.json".
  EXPECT_EQ(level.Name(), "Level1");
  w.UnloadSceneNow(level);
  EXPECT_TRUE(hk);
  EXPECT_FALSE(hg);
}

}  // namespace
}  // namespace skyrend

namespace skyrend {
namespace {

TEST(TransformTest, TrackedObjectsAreQueuedOnceWhenTheyOrAnAncestorMoveOrChangeLayer) {
  World w;
  auto& root = w.CreateObject("root");
  auto& tracked = w.CreateObject("tracked", &root);
  auto& quiet = w.CreateObject("quiet");
  tracked.TrackChanges(true);
  std::vector<SceneObject*> changed;
  // Empties the queue of whatever the setup left in it, so the next call reports only the moves
  // below.
  w.TakeTrackedChanges(changed);
  (void)tracked.Position();
  root.SetLocalPosition({1, 0, 0});
  tracked.SetLocalPosition({0, 1, 0});
  quiet.SetLocalPosition({0, 0, 1});
  w.TakeTrackedChanges(changed);
  // The tracked object moved twice, through its root and by itself, but is listed once; the
  // untracked one is absent.
  EXPECT_EQ(changed, (std::vector<SceneObject*>{&tracked}));
  tracked.SetLayer(3);
  w.TakeTrackedChanges(changed);
  // The list is refilled, not appended to: it already held one entry.
  EXPECT_EQ(changed.size(), 1u);
  tracked.TrackChanges(false);
  tracked.SetLayer(4);
  w.TakeTrackedChanges(changed);
  EXPECT_TRUE(changed.empty());
}

}  // namespace
}  // namespace skyrend
