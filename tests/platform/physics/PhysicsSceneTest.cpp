/*
 * Checks that scene objects and the physics world stay in step: bodies move their objects,
 * transform writes move bodies and colliders, and contacts come back as trigger calls. Scene
 * bundles a world with a shared log; TriggerLog components write a line for each call they receive
 * while frames run or colliders are switched, and the tests then count or compare those lines.
 * Other tests ask PhysicsSystem directly, often straight after a write and with no frame in
 * between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/World.h"

namespace skyrend {
namespace {

// Writes each call as "own name, event, other collider's name". The log pointer is used without a
// check, so it must be set before the first frame; Scene::Listen does that.
class TriggerLog : public Behaviour {
 public:
  // Not owned; points at the log of the Scene.
  std::vector<std::string>* log = nullptr;
  bool destroySelfOnEnter = false;

 protected:
  void OnTriggerEnter(Collider& c) override {
    // Logged before the destruction is asked for, so the call that triggers it is still counted.
    log->push_back(Name() + " enter " + c.Name());
    if (destroySelfOnEnter) GetWorld().Destroy(&Owner());
  }
  void OnTriggerStay(Collider& c) override { log->push_back(Name() + " stay " + c.Name()); }
  void OnTriggerExit(Collider& c) override { log->push_back(Name() + " exit " + c.Name()); }
};

// Members are destroyed in reverse order, so log has to stay declared before world.
struct Scene {
  std::vector<std::string> log;  // outlives the world: its teardown still delivers exits
  testing::EngineWorld world;

  // Makes a collider without a body; tests that need one add a Rigidbody to the returned object.
  SceneObject& Box(const std::string& name, glm::vec3 at, glm::vec3 size, bool trigger = false) {
    auto& o = world.CreateObject(name);
    o.SetPosition(at);
    auto* c = o.AddComponent<BoxCollider>();
    c->SetSize(size);
    c->SetTrigger(trigger);
    return o;
  }
  TriggerLog* Listen(SceneObject& o) {
    auto* l = o.AddComponent<TriggerLog>();
    l->log = &log;
    return l;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Frame(0.02f);
  }
  // Matches whole lines only.
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(log.begin(), log.end(), line));
  }
};

// Three seconds of frames bring the ball to rest with its centre one radius, 0.5, above the
// ground. After the write to y = 4, a single frame of falling costs only millimetres, so a height
// above 3.9 shows that the body was moved too and did not pull the object back.
TEST(PhysicsSceneTest, DynamicBodyDrivesItsObjectAndATransformWriteTeleportsIt) {
  Scene s;
  s.Box("ground", {0, -0.5f, 0}, {20, 1, 20});
  auto& ball = s.world.CreateObject("ball");
  ball.SetPosition({0, 5, 0});
  ball.AddComponent<SphereCollider>();
  ball.AddComponent<Rigidbody>();
  s.Steps(150);
  EXPECT_NEAR(ball.Position().y, 0.5f, 0.05f);  // resting on the ground
  ball.SetPosition({3, 4, 0});
  s.Steps(1);
  EXPECT_NEAR(ball.Position().x, 3.0f, 1e-3f);
  EXPECT_GT(ball.Position().y, 3.9f);
}

// The collider sits on the child, the Rigidbody on the parent. The zone is told about the child's
// collider, while the listener on the parent gets the call for its body.
TEST(PhysicsSceneTest, TriggerCallsReachBothSidesAndTheBodyObjectOfAChildCollider) {
  Scene s;
  auto& zone = s.Box("zone", {0, 0, 0}, {4, 4, 4}, true);
  s.Listen(zone);
  auto& heli = s.world.CreateObject("heli");
  heli.SetPosition({10, 0, 0});
  auto* rb = heli.AddComponent<Rigidbody>();
  rb->SetKinematic(true);
  auto& hull = s.world.CreateObject("hull", &heli);
  hull.AddComponent<BoxCollider>();
  s.Listen(heli);
  // One frame outside the zone first, so that the move below is a real entry.
  s.Steps(1);
  rb->MovePosition({0, 0, 0});
  s.Steps(2);
  EXPECT_EQ(s.Count("zone enter hull"), 1);
  EXPECT_EQ(s.Count("heli enter zone"), 1);
  EXPECT_GE(s.Count("zone stay hull"), 1);
  rb->MovePosition({10, 0, 0});
  s.Steps(2);
  EXPECT_EQ(s.Count("zone exit hull"), 1);
  EXPECT_EQ(s.Count("heli exit zone"), 1);
}

TEST(PhysicsSceneTest, DisablingAColliderInsideGivesTheExitToTheOtherSideOnly) {
  Scene s;
  auto& zone = s.Box("zone", {0, 0, 0}, {4, 4, 4}, true);
  s.Listen(zone);
  auto& box = s.Box("box", {0, 0, 0}, {1, 1, 1});
  // Without this the box would start to fall out of the zone.
  box.AddComponent<Rigidbody>()->SetUseGravity(false);
  s.Listen(box);
  s.Steps(2);
  ASSERT_EQ(s.Count("zone enter box"), 1);
  s.log.clear();
  // The exit is delivered inside this call, as the check on the next line runs before another
  // frame. The box, whose own collider went off, hears nothing.
  box.GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(s.log, (std::vector<std::string>{"zone exit box"}));
  s.Steps(3);
  EXPECT_EQ(s.log.size(), 1u);  // nothing more: no late exit from the physics world
  box.GetComponent<BoxCollider>()->SetEnabled(true);
  s.Steps(2);
  EXPECT_EQ(s.Count("zone enter box"), 1);
}

TEST(PhysicsSceneTest, AColliderSwitchedBackOnSitsOnItsBodyWhereTheObjectWasMovedMeanwhile) {
  struct Case {
    const char* what;
    bool putAway;  // the whole object switched off as well, the way a pooled object is
  };
  const Case cases[] = {{"collider only", false}, {"object put away too", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    auto& zone = s.Box("zone", {20, 0, 0}, {2, 2, 2});
    s.Listen(zone);
    auto& probe = s.Box("probe", {0, 0, 0}, {1, 1, 1}, true);
    probe.AddComponent<Rigidbody>()->SetKinematic(true);
    s.Steps(2);
    probe.GetComponent<BoxCollider>()->SetEnabled(false);
    if (c.putAway) probe.SetActive(false);
    s.Steps(1);
    // Written while the collider is off. Should the collider return at its old place at x = 0, it
    // would miss the zone, which spans 19 to 21, and no enter would come.
    probe.SetPosition({20, 0, 0});
    if (c.putAway) probe.SetActive(true);
    probe.GetComponent<BoxCollider>()->SetEnabled(true);
    s.Steps(2);
    EXPECT_EQ(s.Count("zone enter probe"), 1);
  }
}

// Both targets overlap the missile from the start, so two contacts are waiting when the first one
// destroys it.
TEST(PhysicsSceneTest, AContactForAnObjectMarkedForDestructionEarlierInTheDispatchIsDropped) {
  Scene s;
  auto& missile = s.Box("missile", {0, 0, 0}, {1, 1, 1}, true);
  missile.AddComponent<Rigidbody>()->SetKinematic(true);
  s.Listen(missile)->destroySelfOnEnter = true;
  for (const char* name : {"m1", "m2"}) {
    auto& m = s.Box(name, {0, 0, 0}, {1, 1, 1});
    m.AddComponent<Rigidbody>()->SetKinematic(true);
  }
  s.Steps(3);
  int enters = 0;
  // rfind with position 0 tests for a prefix, so either target may be the one that counts.
  for (auto& l : s.log) enters += l.rfind("missile enter", 0) == 0;
  EXPECT_EQ(enters, 1);  // bursts once
}

// The barrel's underside touches the ground at y = 0, but neither object has a Rigidbody, so no
// trigger calls are made.
TEST(PhysicsSceneTest, StaticTriggerOnStaticGroundNeverFires) {
  Scene s;
  s.Box("ground", {0, -0.5f, 0}, {20, 1, 20});
  auto& barrel = s.Box("barrel", {0, 0.5f, 0}, {1, 1, 1}, true);
  s.Listen(barrel);
  s.Steps(5);
  EXPECT_TRUE(s.log.empty());
}

TEST(PhysicsSceneTest, QueriesSeeTransformWritesAtOnceAndReturnColliders) {
  Scene s;
  auto& a = s.Box("a", {0, 0, 0}, {2, 2, 2});
  auto& b = s.Box("b", {0, -10, 0}, {2, 2, 2});
  auto& sys = s.world.System<PhysicsSystem>();
  RaycastHit buffer[8];
  int n = sys.SphereCastNonAlloc({0, 20, 0}, 0.5f, {0, -1, 0}, 100, buffer);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(&buffer[0].collider->Owner(), &a);
  EXPECT_NEAR(buffer[0].distance, 20 - 1 - 0.5f, 1e-3f);
  a.SetPosition({50, 0, 0});  // no frame in between
  n = sys.SphereCastNonAlloc({0, 20, 0}, 0.5f, {0, -1, 0}, 100, buffer);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(&buffer[0].collider->Owner(), &b);
  b.SetLayer(5);
  // The first box is now at x = 50 and the mask leaves out layer 5, so nothing remains to be hit.
  EXPECT_EQ(sys.SphereCastNonAlloc({0, 20, 0}, 0.5f, {0, -1, 0}, 100, buffer, ~LayerBit(5)), 0);
}

TEST(PhysicsSceneTest, DestroyedColliderLeavesTheWorldAndItsHitsGo) {
  Scene s;
  auto& a = s.Box("a", {0, 0, 0}, {2, 2, 2});
  auto& sys = s.world.System<PhysicsSystem>();
  s.world.Destroy(&a);
  // The frame lets the destruction take effect before the query.
  s.Steps(1);
  EXPECT_TRUE(sys.RaycastAll({0, 10, 0}, {0, -1, 0}, 100).empty());
}

// Moving an object must reach just the colliders and body it has now. A leftover sphere would show
// up as a second hit, a leftover body as a non-null rigidbody.
TEST(PhysicsSceneTest, AMovedObjectPlacesThePartsItStillHasAndNoneOfAnEarlierObject) {
  Scene s;
  auto& sys = s.world.System<PhysicsSystem>();
  auto& a = s.Box("a", {0, 0, 0}, {2, 2, 2});
  auto* body = a.AddComponent<Rigidbody>();
  body->SetKinematic(true);
  auto* sphere = a.AddComponent<SphereCollider>();
  s.Steps(1);
  s.world.Destroy(sphere);
  s.world.Destroy(body);
  s.Steps(1);
  a.SetPosition({0, 0, 30});
  auto hits = sys.RaycastAll({0, 10, 30}, {0, -1, 0}, 100);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].collider, a.GetComponent<BoxCollider>());
  EXPECT_EQ(hits[0].rigidbody, nullptr);
  EXPECT_TRUE(sys.RaycastAll({0, 10, 0}, {0, -1, 0}, 100).empty());

  // Objects made after it may take its slot; each moves only its own colliders.
  s.world.Destroy(&a);
  s.Steps(1);
  std::vector<SceneObject*> later;
  // All four start at the origin, so the later check there also proves that each one has left it.
  for (const char* name : {"b0", "b1", "b2", "b3"}) later.push_back(&s.Box(name, {0, 0, 0}, {1, 1, 1}));
  s.Steps(1);
  for (int i = 0; i < 4; ++i)
    later[static_cast<size_t>(i)]->SetPosition({10.0f * static_cast<float>(i + 1), 0, 0});
  EXPECT_TRUE(sys.RaycastAll({0, 10, 30}, {0, -1, 0}, 100).empty());
  EXPECT_TRUE(sys.RaycastAll({0, 10, 0}, {0, -1, 0}, 100).empty());
  for (int i = 0; i < 4; ++i) {
    // One hit at each of x = 10, 20, 30 and 40, owned by the object that was sent there.
    hits = sys.RaycastAll({10.0f * static_cast<float>(i + 1), 10, 0}, {0, -1, 0}, 100);
    ASSERT_EQ(hits.size(), 1u) << i;
    EXPECT_EQ(&hits[0].collider->Owner(), later[static_cast<size_t>(i)]);
  }
}

}  // namespace
}  // namespace skyrend
