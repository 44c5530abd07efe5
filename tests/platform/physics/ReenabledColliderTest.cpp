/*
 * Runs colliders through the engine's components, not the bare physics world, to check where they
 * end up after being switched off, moved with their object and switched on again. The fixture's
 * crate carries a solid sphere, a slightly larger trigger box and a Rigidbody; CarryTo does the
 * switch and FlyTo then drives the body frame by frame. Enter events arrive in `entered` through
 * EnterLog, and the tests that read the list clear it first, because the setup may already have
 * filled it.
 */
#include <gtest/gtest.h>

#include <algorithm>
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

// Writes the names of entered colliders into a list it does not own: `log` must be set before the
// first enter event, and the list must outlive the component.
class EnterLog : public Behaviour {
 public:
  std::vector<std::string>* log = nullptr;

 protected:
  void OnTriggerEnter(Collider& c) override { log->push_back(c.Name()); }
};

// Colliders switched off while their object is carried somewhere else and switched on again before the
// physics world has seen the move: they must come back on the body where the object now is.
class ReenabledColliderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Box("ground", {0, -0.5f, 0}, {40, 1, 40}, false);
    Box("target", {0, 2, 12}, {2, 2, 2}, false);
    crate.SetPosition({3, 0.5f, 0});
    solid = crate.AddComponent<SphereCollider>();
    solid->SetRadius(0.45f);
    trigger = Box(crate, {1.1f, 1.1f, 1.1f}, true);
    body = crate.AddComponent<Rigidbody>();
    crate.AddComponent<EnterLog>()->log = &entered;
    Steps(2);
  }

  BoxCollider* Box(SceneObject& o, glm::vec3 size, bool isTrigger) {
    auto* c = o.AddComponent<BoxCollider>();
    c->SetSize(size);
    c->SetTrigger(isTrigger);
    return c;
  }
  void Box(const std::string& name, glm::vec3 at, glm::vec3 size, bool isTrigger) {
    auto& o = world.CreateObject(name);
    o.SetPosition(at);
    Box(o, size, isTrigger);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Frame(0.02f);
  }
  // Picked up: kinematic, colliders off, carried to the hand; let go in the same frame.
  void CarryTo(glm::vec3 hand) {
    body->SetKinematic(true);
    solid->SetEnabled(false);
    trigger->SetEnabled(false);
    crate.SetPosition(hand);
    solid->SetEnabled(true);
    trigger->SetEnabled(true);
  }
  // Kinematic moves along z, a little each step, up to z.
  void FlyTo(float z) {
    // Reads the position back after each frame, so the loop ends only if the frames really move
    // the crate. From 0 to 9.5 it takes 31 moves of 0.3 and one of 0.2. A z behind the crate does
    // nothing.
    while (crate.Position().z < z - 1e-4f) {
      body->MovePosition(crate.Position() + glm::vec3(0, 0, std::min(0.3f, z - crate.Position().z)));
      Steps(1);
    }
  }
  bool Found(const std::vector<Collider*>& found, const Collider* c) const {
    return std::find(found.begin(), found.end(), c) != found.end();
  }

  // Declared before the world and so destroyed after it, because EnterLog components point here.
  // `crate` in turn must stay below `world`, which creates it.
  std::vector<std::string> entered;
  testing::EngineWorld world;
  SceneObject& crate = world.CreateObject("crate");
  SphereCollider* solid = nullptr;
  BoxCollider* trigger = nullptr;
  Rigidbody* body = nullptr;
};

TEST_F(ReenabledColliderTest, ATriggerBackOnAKinematicBodyReportsWhatItsMovesCarryItInto) {
  CarryTo({0, 2, 0});
  Steps(1);
  entered.clear();
  // The target's near face is at z = 11. At 9.5 the trigger's front is at 9.5 + 0.55 = 10.05; at
  // 11.5 it is at 12.05, inside.
  FlyTo(9.5f);
  EXPECT_TRUE(entered.empty()) << "not there yet";
  FlyTo(11.5f);
  EXPECT_EQ(entered, (std::vector<std::string>{"target"}));
  EXPECT_NEAR(trigger->Bounds().Center().z, 11.5f, 1e-3f);
  EXPECT_NEAR(trigger->Bounds().Center().x, 0, 1e-3f);
}

TEST_F(ReenabledColliderTest, CollidersBackOnABodyAreFoundByQueriesWhereTheBodyWent) {
  CarryTo({0, 2, 0});
  // No frame runs between the carry and the first move, unlike in the test above.
  FlyTo(6);
  auto& physics = world.System<PhysicsSystem>();
  const std::vector<Collider*> there =
      physics.OverlapSphere({0, 2, 6}, 0.2f, AllLayers, QueryTriggers::Collide);
  EXPECT_TRUE(Found(there, solid));
  EXPECT_TRUE(Found(there, trigger));
  // The carry shifted the crate by (-3, 1.5, 0) from its start; the same shift applied a second
  // time would put a collider at (-3, 3.5, 6).
  EXPECT_TRUE(physics.OverlapSphere({-3, 3.5f, 6}, 0.2f, AllLayers, QueryTriggers::Collide).empty())
      << "nothing left at the offset of the old place";
  RaycastHit hit;
  // Triggers are ignored because the trigger's face at z = 5.45 lies before the sphere's at 5.55.
  ASSERT_TRUE(physics.Raycast({0, 2, 3}, {0, 0, 1}, 10, &hit, AllLayers, QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider, solid);
  EXPECT_NEAR(hit.distance, 6 - 3 - 0.45f, 1e-3f);
}

TEST_F(ReenabledColliderTest, ATriggerChildOfADynamicBodyFallsWithItOntoWhatIsBelow) {
  auto& ball = world.CreateObject("ball");
  ball.SetPosition({-6, 4, 0});
  ball.AddComponent<SphereCollider>()->SetRadius(0.5f);
  ball.AddComponent<Rigidbody>();
  ball.AddComponent<EnterLog>()->log = &entered;
  // The sensor has no Rigidbody of its own; its enter events are expected at the EnterLog on the
  // ball.
  auto& sensor = world.CreateObject("sensor", &ball);
  auto* sensorTrigger = Box(sensor, {1.6f, 1.6f, 1.6f}, true);
  Box("pad", {6, 5, 6}, {2, 1, 2}, false);
  Steps(2);
  sensorTrigger->SetEnabled(false);
  ball.SetPosition({6, 8, 6});
  sensorTrigger->SetEnabled(true);
  entered.clear();
  float heightAtEnter = 0;
  for (int i = 0; i < 100 && entered.empty(); ++i) {
    Steps(1);
    heightAtEnter = ball.Position().y;
  }
  EXPECT_EQ(entered, (std::vector<std::string>{"pad"}));
  // The pad's top is at 5.5 and the trigger's half height is 0.8, so contact begins with the ball
  // at 6.3; 0.1 is slack.
  EXPECT_LT(heightAtEnter, 5.5f + 0.8f + 0.1f) << "reported when the trigger reaches the pad, not before";
  Steps(50);
  EXPECT_NEAR(ball.Position().y, 6, 0.05f) << "resting on the pad";
}

}  // namespace
}  // namespace skyrend
