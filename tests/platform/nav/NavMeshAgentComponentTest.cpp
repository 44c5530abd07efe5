/*
 * Runs the agent component inside an engine world and checks how it shares a transform with game
 * code. The component moves its object during frames and on Move, and turns it along the path if
 * rotation updating is on. Game code may write the same transform in between: a new position is
 * adopted as a teleport, a new rotation leaves the trip intact. One test instead counts the
 * navigation system's slots as agents come and go.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "EngineWorld.h"
#include "NavTestGeometry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/scene/World.h"

namespace skyrend {
namespace {

// Uses EXPECT because gtest's ASSERT macros only work in functions that return void.
std::shared_ptr<const NavMesh> Floor() {
  NavMeshSource source;
  navtest::AddQuad(source, -10, -10, 10, 10);
  auto result = NavMeshBuilder::Build(source);
  EXPECT_TRUE(result.Succeeded()) << result.error;
  return std::make_shared<const NavMesh>(result.data);
}

TEST(NavMeshAgentComponentTest, AgentWalksItsObjectToTheDestinationAndFacesTheWay) {
  testing::EngineWorld w;
  w.System<NavigationSystem>().SetNavMesh(Floor());
  auto& walker = w.CreateObject("walker");
  // Mesh and position are in place before the component is added, since the agent must be on the
  // mesh at once, without a frame in between.
  walker.SetPosition({-5, 0, 0});
  auto* agent = walker.AddComponent<NavMeshAgent>();
  ASSERT_TRUE(agent->IsOnNavMesh());
  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  EXPECT_NEAR(agent->RemainingDistance(), 10.0f, 0.2f);  // known at once: no "arrived" on the first frame
  for (int i = 0; i < 600 && agent->RemainingDistance() > agent->StoppingDistance(); ++i)
    w.Frame(1.0f / 60.0f);
  EXPECT_NEAR(walker.Position().x, 5.0f, 0.1f);
  // Above 0.9 means within about 26 degrees of +X.
  EXPECT_GT(walker.Forward().x, 0.9f);  // heading +90: facing +X
}

TEST(NavMeshAgentComponentTest, TransformMovedByOthersIsATeleportAndMissesSampleInfinitely) {
  testing::EngineWorld w;
  auto& nav = w.System<NavigationSystem>();
  NavHit miss;
  // A miss still writes the hit, with infinite coordinates, so a caller that ignores the result
  // does not get a plausible point.
  EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 1.0f, NavAreas::AllAreas, &miss));  // no mesh yet
  EXPECT_TRUE(std::isinf(miss.position.x));
  nav.SetNavMesh(Floor());
  auto& walker = w.CreateObject("walker");
  auto* agent = walker.AddComponent<NavMeshAgent>();
  // Moves the object behind the agent's back, without Warp. The next frame must adopt the new
  // place and not pull the object back.
  walker.SetPosition({3, 0, 3});
  w.Frame(1.0f / 60.0f);
  EXPECT_NEAR(walker.Position().x, 3.0f, 1e-3f);
  EXPECT_NEAR(walker.Position().z, 3.0f, 1e-3f);
  EXPECT_TRUE(agent->IsOnNavMesh());
}

TEST(NavMeshAgentComponentTest, AgentsThatComeAndGoBetweenFramesLeaveNoSlots) {
  testing::EngineWorld w;
  auto& nav = w.System<NavigationSystem>();
  nav.SetNavMesh(Floor());
  auto& stays = w.CreateObject("stays");
  stays.AddComponent<NavMeshAgent>();
  auto* toggled = w.CreateObject("toggled").AddComponent<NavMeshAgent>();
  // No frame runs inside this loop, so slots have to be reused without waiting for the per-frame
  // update.
  for (int i = 0; i < 10000; ++i) {
    auto& copy = w.CreateObject("copy");
    copy.AddComponent<NavMeshAgent>();
    w.DestroyNow(copy);
    toggled->SetEnabled(false);
    toggled->SetEnabled(true);
  }
  // Two agents are alive; the third slot allows for one vacated but not yet cleared, which the
  // next frame must remove.
  EXPECT_LE(nav.SlotCount(), 3u);
  w.Frame(1.0f / 60.0f);
  EXPECT_EQ(nav.SlotCount(), 2u);
}

}  // namespace
}  // namespace skyrend

namespace skyrend {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Heading 0 faces +Z and 90 faces +X.
glm::quat Facing(float headingDegrees) {
  return glm::angleAxis(glm::radians(headingDegrees), glm::vec3(0, 1, 0));
}

float HeadingOf(const SceneObject& o) {
  const glm::vec3 f = o.Forward();
  // Undoes Facing. The arguments are x then z because the angle is measured from +Z; results lie
  // within -180 to 180.
  return glm::degrees(std::atan2(f.x, f.z));
}

// The world owns the object and the agent, so both pointers are valid only as long as this struct
// lives.
struct Walker {
  testing::EngineWorld w;
  SceneObject* object = nullptr;
  NavMeshAgent* agent = nullptr;

  explicit Walker(bool updateRotation) {
    w.System<NavigationSystem>().SetNavMesh(Floor());
    object = &w.CreateObject("walker");
    object->SetPosition({-5, 0, 0});
    agent = object->AddComponent<NavMeshAgent>();
    agent->SetUpdateRotation(updateRotation);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) w.Frame(kFrame);
  }
};

TEST(NavMeshAgentComponentTest, ARotationWrittenByGameCodeIsNoTeleport) {
  for (bool updateRotation : {true, false}) {
    SCOPED_TRACE(updateRotation ? "turning the object" : "leaving the rotation alone");
    Walker walker(updateRotation);
    ASSERT_TRUE(walker.agent->SetDestination({5, 0, 0}));
    walker.Frames(60);
    const float x = walker.object->Position().x;
    // Points the object back, away from its goal. Taken as a teleport, this would drop the path;
    // taken as steering, it would reduce x.
    walker.object->SetRotation(Facing(-135));
    walker.Frames(1);
    EXPECT_TRUE(walker.agent->HasPath());
    EXPECT_GT(walker.object->Position().x, x);
    for (int i = 0; i < 600 && walker.agent->RemainingDistance() > walker.agent->StoppingDistance(); ++i)
      walker.Frames(1);
    EXPECT_NEAR(walker.object->Position().x, 5.0f, 0.1f);
    if (updateRotation)
      EXPECT_NEAR(HeadingOf(*walker.object), 90.0f, 1.0f);  // turned back to the way it walks
    else
      EXPECT_NEAR(HeadingOf(*walker.object), -135.0f, 1e-3f);
  }
}

TEST(NavMeshAgentComponentTest, AStandingAgentKeepsTheWayGameCodeTurnedIt) {
  Walker walker(/*updateRotation=*/true);
  walker.Frames(2);
  // Rotation updating is on, yet without a path the agent must not restore its own heading, and
  // Move must shift the object without turning it.
  walker.object->SetRotation(Facing(40));
  walker.Frames(5);
  EXPECT_NEAR(HeadingOf(*walker.object), 40.0f, 1e-3f);
  walker.agent->Move({1, 0, 0});
  EXPECT_NEAR(HeadingOf(*walker.object), 40.0f, 1e-3f);
}

TEST(NavMeshAgentComponentTest, MoveLeavesTheRotationAloneWhenRotationUpdatingIsOff) {
  Walker walker(/*updateRotation=*/false);
  walker.object->SetRotation(Facing(-60));
  ASSERT_TRUE(walker.agent->SetDestination({5, 0, 5}));
  for (int i = 0; i < 30; ++i) {
    // Sideways pushes are mixed with path following, so both ways of writing the transform are
    // covered.
    walker.agent->Move({0, 0, -0.05f});
    walker.Frames(1);
  }
  EXPECT_NEAR(HeadingOf(*walker.object), -60.0f, 1e-3f);
  // The heading hides any tilt, so the quaternion is checked as well: w should stay at cos(30
  // degrees), about 0.866.
  EXPECT_NEAR(walker.object->Rotation().w, Facing(-60).w, 1e-5f);
}

TEST(NavMeshAgentComponentTest, MoveStartsFromWhereGameCodeJustPutTheObject) {
  Walker walker(/*updateRotation=*/false);
  walker.Frames(1);
  walker.object->SetPosition({2, 0, 2});
  // No frame has run since SetPosition, so Move itself must pick up the new place: 2 + 1 = 3,
  // where the agent's old x of -5 would give -4.
  walker.agent->Move({1, 0, 0});
  EXPECT_NEAR(walker.object->Position().x, 3.0f, 1e-3f);
  EXPECT_NEAR(walker.object->Position().z, 2.0f, 1e-3f);
}

}  // namespace
}  // namespace skyrend
