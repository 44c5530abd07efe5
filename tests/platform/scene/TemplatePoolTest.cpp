/*
 * Checks how a template pool hands out, takes back and forgets copies. The fixture holds one
 * engine world, two templates and a journal; building a box puts a journaling component on its
 * root and on its child, so a test can read back which hooks a pool call ran and in what order.
 * Tests mostly acquire, release and acquire again, comparing addresses to tell a reused copy from
 * a new one and the held and free counts to see whether one was built. Frames are stepped where
 * destruction, tweens or physics need time to act.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <iterator>
#include <string>
#include <vector>

#include "EngineWorld.h"
#include "platform/Errors.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/IReusable.h"
#include "platform/scene/Template.h"
#include "platform/scene/TemplatePool.h"
#include "platform/scene/TransformTweens.h"

namespace skyrend::testing {
namespace {

// Keeps a count the way a pickup keeps its state, and says which hooks it heard.
class Counter : public Behaviour, public IReusable {
 public:
  explicit Counter(std::vector<std::string>& journal) : _journal(journal) {}
  // The value of a fresh copy. Tests overwrite it with 1, so reading 7 again shows that OnReused
  // ran.
  int value = 7;
  bool keep = false;  // as a pickup on its way somewhere: not to be taken back
  bool CanBeTakenBack() const override { return !keep; }
  // Reuse keeps the same component object, so its fields still hold what the last user left and
  // must be put back by hand. The flag keep is not reset, so a test that sets it has to clear it
  // itself.
  void OnReused() override {
    _journal.push_back(Owner().Name() + ".reused");
    value = 7;
  }

 protected:
  void OnCreate() override { _journal.push_back(Owner().Name() + ".create"); }
  void OnEnable() override { _journal.push_back(Owner().Name() + ".enable"); }
  void OnDisable() override { _journal.push_back(Owner().Name() + ".disable"); }

 private:
  std::vector<std::string>& _journal;
};

class TemplatePoolTest : public ::testing::Test {
 protected:
  // The builders run later, whenever a copy is needed. The root is scaled to 2 so that a copy left
  // at another scale stands out, and the lid has its own Counter so the journal shows whether a
  // call reached the whole hierarchy or just the root.
  TemplatePoolTest()
      : box("Box",
            [this](World& w, SceneObject* parent) -> SceneObject& {
              SceneObject& root = w.CreateObject("Box", parent);
              root.SetLocalScale({2, 2, 2});
              root.AddComponent<Counter>(journal);
              SceneObject& child = w.CreateObject("Lid", &root);
              child.AddComponent<Counter>(journal);
              return root;
            }),
        rock("Rock",
             [](World& w, SceneObject* parent) -> SceneObject& { return w.CreateObject("Rock", parent); }) {}

  TemplatePool& Pool() { return world.System<TemplatePool>(); }
  // Sixty calls make one second of game time, the length of the tweens used below.
  void Frame() { world.Frame(1.0f / 60.0f); }

  // Declared before the world because members are destroyed in reverse order: the components keep
  // a reference to the journal and can still write to it while the world is torn down.
  std::vector<std::string> journal;
  EngineWorld world;
  FunctionTemplate box;
  FunctionTemplate rock;
};

// glm takes w first, so this is no rotation.
const glm::quat Identity(1, 0, 0, 0);

TEST_F(TemplatePoolTest, AReleasedCopyIsHandedOutAgainPlacedAtTheTemplatesScaleAndToldItIsReused) {
  SceneObject& first = Pool().Acquire(box, {1, 0, 0}, Identity);
  EXPECT_EQ(journal, (std::vector<std::string>{"Box.create", "Box.enable", "Lid.create", "Lid.enable"}))
      << "a first copy wakes as an instantiated one does, and is not told it is reused";
  // Two kinds of leftover state: nothing in Counter touches the scale, so the pool has to restore
  // it, while value comes back through OnReused.
  first.SetLocalScale({0.5f, 0.5f, 0.5f});
  first.GetComponent<Counter>()->value = 1;
  Pool().Release(first);
  EXPECT_FALSE(first.ActiveSelf());
  EXPECT_EQ(Pool().FreeCount(box), 1);
  Frame();
  // Drops the lines of the first hand-out and of the release, so the next comparison sees the
  // second hand-out alone.
  journal.clear();

  const glm::quat turned = glm::angleAxis(1.0f, glm::vec3(0, 1, 0));
  SceneObject& again = Pool().Acquire(box, {0, 0, 5}, turned);
  EXPECT_EQ(&again, &first);
  EXPECT_TRUE(again.ActiveInHierarchy());
  EXPECT_EQ(again.Position(), glm::vec3(0, 0, 5));
  // The dot product of two unit quaternions is 1 when they are the same rotation, which allows for
  // rounding where an exact comparison would not.
  EXPECT_NEAR(glm::dot(again.Rotation(), turned), 1.0f, 1e-6f);
  EXPECT_EQ(again.LocalScale(), glm::vec3(2, 2, 2));
  EXPECT_EQ(again.GetComponent<Counter>()->value, 7);
  EXPECT_EQ(journal, (std::vector<std::string>{"Box.enable", "Lid.enable", "Box.reused", "Lid.reused"}))
      << "placed and awake before it puts itself back, every reusable part of the hierarchy";
  EXPECT_EQ(Pool().FreeCount(box), 0);
  // Held counts copies in use as well as those put away: one held with none free means the single
  // copy is out.
  EXPECT_EQ(Pool().HeldCount(box), 1);
}

TEST_F(TemplatePoolTest, CopiesInUseAreNotHandedOutAndTemplatesDoNotMix) {
  SceneObject& a = Pool().Acquire(box, {}, Identity);
  SceneObject& b = Pool().Acquire(box, {}, Identity);
  EXPECT_NE(&a, &b);
  SceneObject& r = Pool().Acquire(rock, {}, Identity);
  // The rock is now the one free copy in the pool. A pool that mixed templates would give it to
  // the next box request; instead a third box is built.
  Pool().Release(r);
  SceneObject& c = Pool().Acquire(box, {}, Identity);
  EXPECT_NE(&c, &r);
  EXPECT_EQ(c.Name(), "Box");
  EXPECT_EQ(Pool().HeldCount(box), 3);
  EXPECT_EQ(Pool().FreeCount(rock), 1);
}

TEST_F(TemplatePoolTest, ReleaseKillsWhatAnimatesTheCopy) {
  SceneObject& first = Pool().Acquire(box, {}, Identity);
  TweenHandle move = TransformTweens::Move(first, {10, 0, 0}, 1.0f).Handle();
  TweenHandle lid = TransformTweens::LocalMove(*first.Children()[0], {0, 3, 0}, 1.0f).Handle();
  Frame();
  Pool().Release(first);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(lid.IsActive());
  SceneObject& again = Pool().Acquire(box, {0, 0, 0}, Identity);
  // Long enough for the one-second move to have finished: had it survived the release, the copy
  // would stand at x = 10.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(again.Position(), glm::vec3(0, 0, 0));
}

TEST_F(TemplatePoolTest, AWarmedCopySleepsUntilItsFirstUse) {
  Pool().Warm(box, 2);
  EXPECT_TRUE(journal.empty()) << "no hook of a warmed copy runs";
  EXPECT_EQ(Pool().FreeCount(box), 2);
  // Two are held already, so asking for one builds nothing and drops nothing.
  Pool().Warm(box, 1);
  EXPECT_EQ(Pool().HeldCount(box), 2) << "warming tops up, never beyond what is asked";
  Frame();
  EXPECT_TRUE(journal.empty());
  SceneObject& made = Pool().Acquire(box, {3, 0, 0}, Identity);
  // Create hooks run inside this first hand-out, and no reused lines follow, since nobody has used
  // the copy before.
  EXPECT_EQ(journal, (std::vector<std::string>{"Box.create", "Box.enable", "Lid.create", "Lid.enable"}));
  EXPECT_EQ(made.Position(), glm::vec3(3, 0, 0));
  EXPECT_EQ(Pool().HeldCount(box), 2) << "handed out from the warmed ones, none built";
}

// A warmed copy of a falling crate has its body and collider before its first hand-out, out of the
// simulation (no cast finds it, gravity does not move it); handing it out puts them in, as made then.
TEST_F(TemplatePoolTest, AWarmedCopyMakesItsPhysicsAheadOutOfTheSimulation) {
  FunctionTemplate crate("Crate", [](World& w, SceneObject* parent) -> SceneObject& {
    SceneObject& root = w.CreateObject("Crate", parent);
    root.AddComponent<Rigidbody>();
    root.AddComponent<SphereCollider>();
    return root;
  });
  PhysicsSystem& physics = world.System<PhysicsSystem>();
  // Sweeps a small sphere from 5 above the point to 5 below it and counts the hits, so a body at
  // the point is found only if it is in the simulation.
  auto hitsAt = [&](glm::vec3 p) {
    return physics.SphereCastAll(p + glm::vec3(0, 5, 0), 0.2f, {0, -1, 0}, 10.0f, AllLayers).size();
  };
  Pool().Warm(crate, 1);
  // Warm is called without getting a copy back, so the copy is looked up by name among the active
  // scene's roots.
  SceneObject* warmed = nullptr;
  for (SceneObject* o : world.ActiveScene().RootObjects())
    if (o->Name() == "Crate") warmed = o;
  ASSERT_NE(warmed, nullptr);
  EXPECT_FALSE(warmed->GetComponent<Rigidbody>()->PhysicsHandle().IsNone()) << "the body is made ahead";
  EXPECT_FALSE(warmed->GetComponent<Collider>()->PhysicsHandle().IsNone()) << "so is the collider";
  EXPECT_EQ(warmed->GetComponent<Collider>()->AttachedRigidbody(), warmed->GetComponent<Rigidbody>());
  EXPECT_EQ(hitsAt(warmed->Position()), 0u) << "out of the simulation while it waits";
  const glm::vec3 restingAt = warmed->Position();
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(warmed->Position(), restingAt);

  SceneObject& made = Pool().Acquire(crate, {4, 10, 0}, Identity);
  EXPECT_EQ(&made, warmed);
  EXPECT_EQ(hitsAt(made.Position()), 1u) << "in the world once handed out, where it was put";
  for (int i = 0; i < 30; ++i) Frame();
  // Half a second of falling at about 9.8 m/s² covers roughly 1.2, which takes the crate from 10
  // to below 9.
  EXPECT_LT(made.Position().y, 9.0f) << "and it falls";
  Pool().Release(made);
  EXPECT_EQ(hitsAt(made.Position()), 0u);
}

TEST_F(TemplatePoolTest, ReleasingWhatThePoolDidNotMakeDestroysItAndASecondReleaseDoesNothing) {
  SceneObject& stranger = world.Instantiate(box, {}, Identity);
  Handle<SceneObject> strangerHandle(&stranger);
  Pool().Release(stranger);
  // Destruction waits for the end of a frame, so the handle is read after one has passed.
  Frame();
  EXPECT_FALSE(strangerHandle);

  SceneObject& copy = Pool().Acquire(box, {}, Identity);
  Pool().Release(copy);
  journal.clear();
  // An empty journal means no second disable, and a free count of 1 means the copy was not listed
  // twice, which would let two users be given the same object.
  Pool().Release(copy);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(Pool().FreeCount(box), 1);
}

TEST_F(TemplatePoolTest, ACopyHandedOutUnderAParentKeepsTheTemplatesScaleAndComesBackARoot) {
  SceneObject& hand = world.CreateObject("Hand");
  hand.SetPosition({5, 1, 0});
  hand.SetLocalScale({3, 3, 3});
  const glm::quat turned = glm::angleAxis(0.5f, glm::vec3(0, 1, 0));
  // The first pass builds the copy and the second reuses it; both must meet the same expectations.
  for (int use = 0; use < 2; ++use) {
    SceneObject& copy = Pool().Acquire(box, {5, 2, 1}, turned, &hand);
    EXPECT_EQ(copy.Parent(), &hand) << "use " << use;
    EXPECT_EQ(copy.LocalScale(), glm::vec3(2, 2, 2)) << "use " << use;
    // Position and rotation are given in world space, while the scale stays local. Under a hand at
    // (5, 1, 0) scaled by 3, the copy's local position is (0, 1/3, 1/3), hence the tolerance.
    EXPECT_NEAR(glm::distance(copy.Position(), glm::vec3(5, 2, 1)), 0.0f, 1e-5f) << "use " << use;
    // A quaternion and its negative are the same rotation, so the sign is ignored.
    EXPECT_NEAR(std::abs(glm::dot(copy.Rotation(), turned)), 1.0f, 1e-5f) << "use " << use;
    copy.SetLocalScale({0.1f, 0.1f, 0.1f});
    Pool().Release(copy);
    EXPECT_EQ(copy.Parent(), nullptr) << "put away, it no longer goes where its holder goes";
    EXPECT_FALSE(copy.ActiveSelf());
    Frame();
  }
  EXPECT_EQ(Pool().HeldCount(box), 1);

  // A copy still held dies with its holder, and the pool forgets it.
  SceneObject& held = Pool().Acquire(box, {}, Identity, &hand);
  Handle<SceneObject> heldHandle(&held);
  world.Destroy(&hand);
  Frame();
  EXPECT_FALSE(heldHandle);
  EXPECT_EQ(Pool().HeldCount(box), 0);
  SceneObject& fresh = Pool().Acquire(box, {}, Identity);
  EXPECT_EQ(fresh.Parent(), nullptr);
  EXPECT_TRUE(fresh.ActiveInHierarchy());
}

TEST_F(TemplatePoolTest, CopiesGoWithTheirSceneAndThePoolBuildsAnewAfterwards) {
  Scene& level = world.CreateScene("level");
  world.SetActiveScene(level);
  // The two acquires below use up both warmed copies, so the unload meets one copy in use and one
  // put away.
  Pool().Warm(box, 2);
  SceneObject& inUse = Pool().Acquire(box, {}, Identity);
  SceneObject& putAway = Pool().Acquire(box, {}, Identity);
  Pool().Release(putAway);
  Handle<SceneObject> a(&inUse), b(&putAway);
  world.UnloadSceneNow(level);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_EQ(Pool().HeldCount(box), 0);

  Scene& next = world.CreateScene("next");
  world.SetActiveScene(next);
  SceneObject& fresh = Pool().Acquire(box, {}, Identity);
  EXPECT_EQ(fresh.GetScene(), &next);
  Pool().Release(fresh);
  Frame();
  EXPECT_EQ(Pool().FreeCount(box), 1);
}

TEST_F(TemplatePoolTest, AtItsLimitThePoolTakesBackTheCopyHandedOutLongestAgo) {
  Pool().Limit(box, 2);
  SceneObject& a = Pool().Acquire(box, {1, 0, 0}, Identity);
  SceneObject& b = Pool().Acquire(box, {2, 0, 0}, Identity);
  TweenHandle drift = TransformTweens::Move(a, {10, 0, 0}, 1.0f).Handle();
  a.GetComponent<Counter>()->value = 1;
  Frame();
  journal.clear();

  // Two copies are out, the limit is two and none is free, so a copy must be taken back from its
  // user.
  SceneObject& c = Pool().Acquire(box, {0, 0, 5}, Identity);
  EXPECT_EQ(&c, &a) << "the oldest copy out is the one taken back";
  EXPECT_FALSE(drift.IsActive()) << "what animated it before is killed";
  EXPECT_EQ(c.Position(), glm::vec3(0, 0, 5));
  EXPECT_EQ(c.GetComponent<Counter>()->value, 7);
  // The copy is put to sleep and woken again, so its parts hear a disable before the enable, then
  // the reuse call.
  EXPECT_EQ(journal, (std::vector<std::string>{"Box.disable", "Lid.disable", "Box.enable", "Lid.enable",
                                               "Box.reused", "Lid.reused"}));
  // Taking back a left the order b, a. This call takes b, leaving a, b, so the next one takes a.
  EXPECT_EQ(&Pool().Acquire(box, {}, Identity), &b) << "then the next oldest";
  EXPECT_EQ(&Pool().Acquire(box, {}, Identity), &a) << "a copy taken back counts as handed out anew";
  EXPECT_EQ(Pool().HeldCount(box), 2);

  // A put-away copy is handed out before anything is taken back.
  Pool().Release(a);
  // At this point b has been out longest, so getting a shows that a free copy goes before taking
  // one back.
  EXPECT_EQ(&Pool().Acquire(box, {}, Identity), &a);
  EXPECT_EQ(Pool().HeldCount(rock), 0) << "the limit is the template's alone";
}

TEST_F(TemplatePoolTest, ACopyThatRefusesIsPassedOverAndWhenAllRefuseOneMoreIsBuilt) {
  Pool().Limit(box, 2);
  SceneObject& a = Pool().Acquire(box, {}, Identity);
  SceneObject& b = Pool().Acquire(box, {}, Identity);
  b.Children()[0]->GetComponent<Counter>()->keep = true;  // any part of the copy can refuse
  a.GetComponent<Counter>()->keep = true;
  // Both copies refuse, so the pool goes past its limit of two and not without a copy.
  SceneObject& c = Pool().Acquire(box, {}, Identity);
  EXPECT_NE(&c, &a);
  EXPECT_NE(&c, &b);
  EXPECT_EQ(Pool().HeldCount(box), 3);
  a.GetComponent<Counter>()->keep = false;
  EXPECT_EQ(&Pool().Acquire(box, {}, Identity), &a) << "the oldest that lets go, past the one that refuses";
  // The extra copy is kept: the next acquire reuses one and does not shrink the pool to its limit.
  EXPECT_EQ(Pool().HeldCount(box), 3);
}

TEST_F(TemplatePoolTest, ALimitOfZeroLiftsItAndANegativeOneIsRefused) {
  Pool().Limit(box, 1);
  SceneObject& a = Pool().Acquire(box, {}, Identity);
  // With a limit of one, the same copy comes back even though it is still in use.
  EXPECT_EQ(&Pool().Acquire(box, {}, Identity), &a);
  Pool().Limit(box, 0);
  EXPECT_NE(&Pool().Acquire(box, {}, Identity), &a);
  EXPECT_EQ(Pool().HeldCount(box), 2);
  EXPECT_THROW(Pool().Limit(box, -1), ArgumentOutOfRangeError);
}

TEST_F(TemplatePoolTest, InTurnTheCopyPutAwayLongestAgoIsHandedOutFirst) {
  struct Case {
    const char* what;
    bool inTurn;
    std::vector<int> handedOut;  // which of a, b, c (0, 1, 2) the next three acquires give
  };
  for (const Case& c : {Case{"by default the first made", false, {0, 1, 2}},
                        Case{"in turn the first put away", true, {1, 2, 0}}}) {
    SCOPED_TRACE(c.what);
    // A world for each case, so the rule set in one does not carry over to the other.
    EngineWorld local;
    FunctionTemplate token("Token", [](World& w, SceneObject* parent) -> SceneObject& {
      return w.CreateObject("Token", parent);
    });
    TemplatePool& pool = local.System<TemplatePool>();
    if (c.inTurn) pool.HandOutInTurn(token);
    SceneObject* made[] = {&pool.Acquire(token, {}, Identity), &pool.Acquire(token, {}, Identity),
                           &pool.Acquire(token, {}, Identity)};
    // Released as 1, 2, 0, which differs from the order of making, so the two rules give different
    // results: 0, 1, 2 by default and 1, 2, 0 in turn.
    pool.Release(*made[1]);
    pool.Release(*made[2]);
    pool.Release(*made[0]);
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) {
      SceneObject* next = &pool.Acquire(token, {}, Identity);
      // Turns the address into its index in made. A newly built copy would not be found and would
      // give 3, failing the comparison.
      order.push_back(static_cast<int>(std::find(std::begin(made), std::end(made), next) - std::begin(made)));
    }
    EXPECT_EQ(order, c.handedOut);
    EXPECT_EQ(pool.HeldCount(token), 3);
    EXPECT_EQ(pool.HeldCount(rock), 0) << "the rule is the template's alone";
  }
}

TEST_F(TemplatePoolTest, ACopyReleasedInPlaceStaysUnderItsHolderAsleepAndGoesWithIt) {
  SceneObject& counter = world.CreateObject("Counter");
  counter.SetPosition({0, 5, 0});
  SceneObject& first = Pool().Acquire(box, {1, 5, 0}, Identity, &counter);
  SceneObject& second = Pool().Acquire(box, {2, 5, 0}, Identity, &counter);
  TweenHandle drift = TransformTweens::Move(first, {10, 0, 0}, 1.0f).Handle();
  // Unlike Release, which makes the copy a root, this leaves parent, sibling order and position as
  // they were; the copy is still put to sleep and its tweens killed.
  Pool().ReleaseInPlace(first);
  EXPECT_EQ(first.Parent(), &counter);
  EXPECT_EQ(counter.Children(), (std::vector<SceneObject*>{&first, &second}))
      << "nor moved among its siblings";
  EXPECT_FALSE(first.ActiveSelf());
  EXPECT_FALSE(drift.IsActive());
  EXPECT_EQ(first.Position(), glm::vec3(1, 5, 0));
  EXPECT_EQ(Pool().FreeCount(box), 1);

  // Handed out again under the same holder, it keeps its place there.
  EXPECT_EQ(&Pool().Acquire(box, {3, 5, 0}, Identity, &counter), &first);
  EXPECT_EQ(counter.Children(), (std::vector<SceneObject*>{&first, &second}));
  EXPECT_EQ(first.Position(), glm::vec3(3, 5, 0));
  Pool().ReleaseInPlace(first);

  Handle<SceneObject> kept(&first);
  // One copy sleeps under the counter and the other is in use there. Both die with it, so neither
  // count may keep them, or a later acquire could be given a dead object.
  world.Destroy(&counter);
  Frame();
  EXPECT_FALSE(kept);
  EXPECT_EQ(Pool().HeldCount(box), 0);
  EXPECT_EQ(Pool().FreeCount(box), 0);
}

}  // namespace
}  // namespace skyrend::testing
