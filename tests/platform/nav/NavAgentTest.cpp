/*
 * Drives NavAgent directly, with no scene or engine loop, over small baked meshes and checks where
 * it goes, how fast, and what it reports. The fixture supplies a floor with a hole and a plain
 * square. Most tests set a destination, step the agent at a fixed rate and take "remaining
 * distance at most stopping distance" as arrival; others displace it with Move or Warp, or hand it
 * bad settings. Expected coordinates such as 0.5 and 9.5 arise because walkable ground ends 0.5 m
 * inside the 10 m square.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "platform/Errors.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavTestGeometry.h"

namespace skyrend {
namespace {

// Frame limits are written as 60 * seconds to match this step, so 60 * 30 allows a trip 30
// simulated seconds.
constexpr float kDt = 1.0f / 60.0f;
constexpr float Inf = std::numeric_limits<float>::infinity();
// Both points have z = 4 and the hole covers z 2 to 6, so the straight line between them is
// blocked and every route has to bend.
const glm::vec3 kWest(2, 0, 4), kEast(10, 0, 4);  // either side of the hole

class NavAgentTest : public testing::Test {
 protected:
  // Steps until the agent reports arrival the way the crowd checks it; returns the frames used, -1 if never.
  int RunUntilArrived(NavAgent& agent, int maxFrames,
                      const std::function<void(const NavAgent&)>& eachFrame = {}) {
    // Counting starts at 1, so any arrival returns a positive number and callers can test for ">
    // 0".
    for (int frame = 1; frame <= maxFrames; ++frame) {
      agent.Update(kDt);
      if (eachFrame) eachFrame(agent);
      // An agent without a path reports 0 m remaining and would pass here too, so a refused
      // SetDestination has to be ruled out separately.
      if (agent.RemainingDistance() <= agent.StoppingDistance()) return frame;
    }
    return -1;
  }
  static void ExpectOutsideHole(const NavAgent& agent) {
    // The hole is [4, 8] x [2, 6]; the agent's centre keeps its radius from it, give or take a voxel.
    const glm::vec3 p = agent.Position();
    // Distance from a point to the rectangle: each axis gives 0 while the point is within the
    // hole's span. At (3.5, 4) dx is 0.5 and dz is 0; at (3.7, 1.7) both are 0.3, giving 0.42. A
    // centre inside the hole gives 0 and fails.
    const float dx = std::max({4 - p.x, 0.0f, p.x - 8}), dz = std::max({2 - p.z, 0.0f, p.z - 6});
    EXPECT_GE(std::hypot(dx, dz), 0.4f) << p.x << ", " << p.z;
    EXPECT_TRUE(agent.IsOnNavMesh());
  }

  std::shared_ptr<NavMesh> _holed = navtest::Bake(navtest::LFloorWithHole());
  std::shared_ptr<NavMesh> _square = navtest::Bake(navtest::FlatSquare());
};

TEST_F(NavAgentTest, ReachesADestinationAroundTheHoleAndStopsAtTheStoppingDistance) {
  NavAgent agent(_holed, kWest);
  agent.SetStoppingDistance(0.5f);
  ASSERT_TRUE(agent.SetDestination(kEast));
  EXPECT_FALSE(agent.PathPending());
  EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete);
  // Read before the first step, because it shrinks as the agent walks. The time check subtracts
  // the 0.5 m that the agent leaves unwalked.
  const float length = agent.RemainingDistance();
  const int frames = RunUntilArrived(agent, 60 * 30, ExpectOutsideHole);
  ASSERT_GT(frames, 0) << "never arrived; " << agent.RemainingDistance() << " m left";
  // Cannot be faster than the path at full speed.
  EXPECT_GE(frames * kDt, (length - 0.5f) / agent.Speed());
  // The goal lies well clear of the hole, so the last stretch is straight and the direct distance
  // agrees with the path distance left.
  EXPECT_NEAR(glm::distance(agent.Position(), kEast), 0.5f, 0.05f);
  EXPECT_NEAR(agent.RemainingDistance(), 0.5f, 1e-3f);

  const glm::vec3 stoppedAt = agent.Position();
  // Half a second of further updates must not cause any drift, hence the exact comparisons.
  // Arriving does not drop the path.
  for (int i = 0; i < 30; ++i) agent.Update(kDt);
  EXPECT_EQ(agent.Position(), stoppedAt);
  EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
  EXPECT_EQ(agent.DesiredVelocity(), glm::vec3(0.0f));
  EXPECT_TRUE(agent.HasPath());
}

// The crowd knows arrival only by "remaining distance at most stopping distance": every stop must satisfy it.
TEST_F(NavAgentTest, EveryStopSatisfiesTheArrivalCheck) {
  // The fixed seed repeats the same trips on each run, though the distributions may map it to
  // other values under another standard library.
  std::mt19937 random(3);
  std::uniform_real_distribution<float> x(0.5f, 11.5f), z(0.5f, 7.5f);
  // Zero is the strictest case: the remaining distance has to come down to exactly 0, not merely
  // close to it.
  for (float stopping : {0.0f, 0.3f, 0.5f, 1.0f}) {
    SCOPED_TRACE(stopping);
    NavAgent agent(_holed, kWest);
    agent.SetStoppingDistance(stopping);
    // Each trip starts wherever the last one stopped, so starting points vary as well as targets.
    for (int trip = 0; trip < 12; ++trip) {
      NavHit target;
      // A random point may fall in the hole. Its centre is 2 m from the sides plus the 0.5 m agent
      // radius, 2.5 m from walkable ground, so a reach of 3 finds some.
      ASSERT_TRUE(_holed->SamplePosition({x(random), 0, z(random)}, 3, NavAreas::AllAreas, &target));
      ASSERT_TRUE(agent.SetDestination(target.position));
      ASSERT_GT(RunUntilArrived(agent, 60 * 20), 0)
          << "trip " << trip << " stalled " << agent.RemainingDistance();
    }
  }
}

TEST_F(NavAgentTest, RemainingDistanceIsThePathLengthAsSoonAsTheDestinationIsSet) {
  // The last destination is only 0.5 m from the start, inside the 1 m stopping distance; the agent
  // must still report the path length and not 0.
  const glm::vec3 destinations[] = {kEast, {10, 0, 7}, {3, 0, 13}, {2.5f, 0, 4}};
  for (const glm::vec3& destination : destinations) {
    SCOPED_TRACE(testing::Message() << destination.x << ", " << destination.z);
    NavAgent agent(_holed, kWest);
    agent.SetStoppingDistance(1.0f);
    ASSERT_TRUE(agent.SetDestination(destination));
    NavPath path;
    ASSERT_TRUE(_holed->CalculatePath(kWest, destination, NavAreas::AllAreas, &path));
    EXPECT_NEAR(agent.RemainingDistance(), path.Length(), 1e-3f);
    // No path is shorter than the straight line; the 0.05 m allows for endpoints being moved
    // slightly onto the mesh.
    EXPECT_GE(agent.RemainingDistance(), glm::distance(kWest, destination) - 0.05f);
    EXPECT_NEAR(glm::distance(agent.Destination(), destination), 0.0f, 0.05f);
  }
  // The crowd's arrival check right after choosing a far walk target must not fire.
  NavAgent agent(_holed, kWest);
  agent.SetStoppingDistance(1.0f);
  agent.SetDestination(kEast);
  EXPECT_GT(agent.RemainingDistance(), agent.StoppingDistance());
}

TEST_F(NavAgentTest, UnreachableOrMissingDestinationsGiveNoPath) {
  NavAgent agent(_square, {5, 0, 5});
  // A good trip comes first, so that the refused destination has something to discard.
  ASSERT_TRUE(agent.SetDestination({8, 0, 8}));
  // A failed sample's infinite point, or a point far off the mesh: the old trip is abandoned.
  for (const glm::vec3& target : {glm::vec3(Inf, Inf, Inf), glm::vec3(50, 0, 50)}) {
    EXPECT_FALSE(agent.SetDestination(target));
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Invalid);
    // Zero also satisfies the arrival check, so callers need HasPath or SetDestination's result to
    // tell failure from arrival.
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    EXPECT_EQ(agent.Update(kDt), glm::vec3(5, 0, 5));
  }
}

TEST_F(NavAgentTest, AgentsOffTheMeshStayPutAndRefuseDestinations) {
  NavAgent far(_square, {50, 0, 50});
  EXPECT_FALSE(far.IsOnNavMesh());
  // With no mesh in reach the given position is kept exactly, not snapped or zeroed.
  EXPECT_EQ(far.Position(), glm::vec3(50, 0, 50));
  EXPECT_FALSE(far.SetDestination({5, 0, 5}));
  far.Move({-1, 0, 0});
  EXPECT_EQ(far.Update(kDt), glm::vec3(50, 0, 50));

  NavAgent unbound;
  EXPECT_FALSE(unbound.IsOnNavMesh());
  // Binding a mesh later also places the agent: from the origin it moves to the walkable corner at
  // (0.5, 0.5).
  unbound.SetNavMesh(_square);
  EXPECT_TRUE(unbound.IsOnNavMesh()) << "(0, 0, 0) is 0.71 m from the walkable corner: within reach";
  EXPECT_NEAR(unbound.Position().x, 0.5f, 0.02f);
}

TEST_F(NavAgentTest, WarpSnapsOntoTheMeshAndDropsThePath) {
  NavAgent agent(_square, {5, 0.4f, 5});
  ASSERT_TRUE(agent.IsOnNavMesh());
  EXPECT_NEAR(agent.Position().y, 0.0f, 0.02f);
  ASSERT_TRUE(agent.SetDestination({8, 0, 8}));
  // The target is 0.3 m past the walkable edge and 1 m up, about 1.04 m away, so the snap corrects
  // both sideways and downwards.
  EXPECT_TRUE(agent.Warp({9.8f, 1, 2}));
  EXPECT_FALSE(agent.HasPath());
  EXPECT_NEAR(agent.Position().x, 9.5f, 0.02f);
  EXPECT_NEAR(agent.Position().y, 0.0f, 0.02f);
  // A failed warp takes the agent off the mesh; the next successful one puts it back.
  EXPECT_FALSE(agent.Warp({30, 0, 2}));
  EXPECT_FALSE(agent.IsOnNavMesh());
  EXPECT_TRUE(agent.Warp({5, 0, 5}));
  agent.ResetPath();
  EXPECT_FALSE(agent.HasPath());
}

TEST_F(NavAgentTest, MoveSlidesAlongTheEdgeAndNeverLeavesTheMesh) {
  NavAgent agent(_square, {9, 0, 5});
  agent.Move({3, 0, 0});
  EXPECT_NEAR(agent.Position().x, 9.5f, 0.01f);
  EXPECT_NEAR(agent.Position().z, 5.0f, 0.01f);
  EXPECT_TRUE(agent.IsOnNavMesh());

  agent.Warp({9, 0, 2});
  // The full 3 m along z is kept, from 2 to 5, while x is cut off at 9.5.
  agent.Move({3, 0, 3});  // into the edge at 45 degrees: the along-edge part survives
  EXPECT_NEAR(agent.Position().x, 9.5f, 0.01f);
  EXPECT_NEAR(agent.Position().z, 5.0f, 0.02f);

  // A panicking person pushing into a corner every frame.
  for (int i = 0; i < 120; ++i) agent.Move(glm::vec3(0.7f, 0.3f, 0.7f) * 10.5f * kDt);
  EXPECT_NEAR(agent.Position().x, 9.5f, 0.01f);
  EXPECT_NEAR(agent.Position().z, 9.5f, 0.01f);
  EXPECT_NEAR(agent.Position().y, 0.0f, 0.02f);
  EXPECT_TRUE(agent.IsOnNavMesh());
  EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f)) << "a direct move is not path following";
}

TEST_F(NavAgentTest, StoppingFreezesTheAgentAndResumingFinishesTheTrip) {
  NavAgent agent(_holed, kWest);
  ASSERT_TRUE(agent.SetDestination(kEast));
  for (int i = 0; i < 40; ++i) agent.Update(kDt);
  const glm::vec3 frozenAt = agent.Position();
  const float remaining = agent.RemainingDistance();
  // Makes sure the agent was really under way, or the freeze checks would prove nothing.
  ASSERT_GT(glm::distance(frozenAt, kWest), 0.5f);

  agent.SetStopped(true);
  for (int i = 0; i < 60; ++i) agent.Update(kDt);
  EXPECT_EQ(agent.Position(), frozenAt);
  EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
  // The path survives the stop, so resuming needs no new SetDestination.
  EXPECT_TRUE(agent.HasPath());
  EXPECT_FLOAT_EQ(agent.RemainingDistance(), remaining);

  agent.SetStopped(false);
  ASSERT_GT(RunUntilArrived(agent, 60 * 30, ExpectOutsideHole), 0);
  EXPECT_NEAR(glm::distance(agent.Position(), kEast), 0.0f, 0.02f);
}

TEST_F(NavAgentTest, PushedAwayWhileStoppedItReplansInsteadOfFollowingOldCorners) {
  NavAgent agent(_holed, kWest);
  ASSERT_TRUE(agent.SetDestination(kEast));
  for (int i = 0; i < 20; ++i) agent.Update(kDt);
  agent.SetStopped(true);
  // Shoved round to the far side of the hole's other corridor; the planned corners now lie across the hole.
  agent.Warp({2, 0, 7});
  // Warp drops the path, so the destination has to be given again; from z = 7 the short way round
  // is past the hole's z = 6 side.
  agent.SetDestination(kEast);
  for (int i = 0; i < 40; ++i) agent.Update(kDt);
  agent.SetStopped(true);
  // Stopping holds back only path following, so Move still works. The 90 pushes add up to 15.75 m,
  // enough to end against the edge near z = 0.5.
  for (int i = 0; i < 90; ++i) agent.Move(glm::vec3(0, 0, -1) * 10.5f * kDt);
  ASSERT_LT(agent.Position().z, 1.0f) << "pushed down the west side to the lower corridor";
  agent.SetStopped(false);
  agent.Update(kDt);
  // The old corners lead back up and round the top of the hole; the fresh path takes the lower corridor.
  NavPath fresh;
  // Planned from where the agent stands after its update, so whatever it walked in that frame does
  // not upset the comparison.
  ASSERT_TRUE(_holed->CalculatePath(agent.Position(), kEast, NavAreas::AllAreas, &fresh));
  EXPECT_NEAR(agent.RemainingDistance(), fresh.Length(), 0.05f);
  ASSERT_GT(RunUntilArrived(agent, 60 * 30, ExpectOutsideHole), 0);
  EXPECT_NEAR(glm::distance(agent.Position(), kEast), 0.0f, 0.02f);
}

TEST_F(NavAgentTest, SpeedsUpAtItsAccelerationAndTurnsAtItsAngularSpeed) {
  NavAgent agent(_square, {1, 0, 5});
  agent.SetSpeed(2.0f);
  agent.SetAcceleration(4.0f);
  agent.SetAngularSpeed(90.0f);
  ASSERT_TRUE(agent.SetDestination({9, 0, 5}));
  agent.Update(kDt);
  EXPECT_NEAR(glm::length(agent.Velocity()), 4.0f * kDt, 1e-4f);
  // Desired velocity is at full speed from the first step; only the actual velocity ramps up.
  EXPECT_NEAR(agent.DesiredVelocity().x, 2.0f, 1e-4f);
  // Starts at 1 because one update has already run: 30 steps are 0.5 s, and 0.5 s at 90 degrees
  // per second is 45 degrees.
  for (int i = 1; i < 30; ++i) agent.Update(kDt);
  EXPECT_NEAR(agent.Heading(), 45.0f, 0.01f);  // heading 0 faces +z; the path runs along +x
  // At 1.5 s an unchecked turn would reach 135 degrees, so this shows it ending at 90. The agent
  // has covered about 2.5 of 8 m, too little to be slowing for the goal.
  for (int i = 0; i < 60; ++i) agent.Update(kDt);
  EXPECT_NEAR(glm::length(agent.Velocity()), 2.0f, 1e-3f);
  EXPECT_NEAR(agent.Heading(), 90.0f, 0.01f);
}

TEST_F(NavAgentTest, KeepsToItsAreaMask) {
  NavMeshSource source;
  navtest::AddQuad(source, 0, 0, 5, 10, 0, NavAreas::Walkable);
  navtest::AddQuad(source, 5, 0, 10, 10, 0, 3);
  auto mesh = navtest::Bake(source);
  NavAgent agent(mesh, {2, 0, 5});
  agent.SetAreaMask(NavAreas::MaskOf(NavAreas::Walkable));
  // The goal is 0.8 m inside the forbidden area, yet it is accepted and moved to the nearest
  // allowed point. A border between areas is not an outer edge, so the agent may stand at x = 5.0
  // and not just 4.5.
  ASSERT_TRUE(agent.SetDestination({5.8f, 0, 5}));
  ASSERT_GT(RunUntilArrived(agent, 600), 0);
  EXPECT_NEAR(agent.Position().x, 5.0f, 0.05f);
  for (int i = 0; i < 60; ++i) agent.Move({0.1f, 0, 0});
  EXPECT_LE(agent.Position().x, 5.01f);
}

TEST_F(NavAgentTest, NegativeSettingsAreRefusedByName) {
  struct Case {
    const char* name;
    std::function<void(NavAgent&)> set;
  };
  // NaN compares false with everything, so a check written as "value < 0" would let it through.
  const Case cases[] = {
      {"speed", [](NavAgent& a) { a.SetSpeed(-1); }},
      {"angularSpeed", [](NavAgent& a) { a.SetAngularSpeed(-1); }},
      {"acceleration", [](NavAgent& a) { a.SetAcceleration(std::numeric_limits<float>::quiet_NaN()); }},
      {"stoppingDistance", [](NavAgent& a) { a.SetStoppingDistance(-0.1f); }},
  };
  for (const Case& c : cases) {
    NavAgent agent(_square, {5, 0, 5});
    try {
      c.set(agent);
      // Records the failure without leaving the loop, so the remaining settings are still tried.
      ADD_FAILURE() << c.name << " accepted";
    } catch (const ArgumentOutOfRangeError& e) {
      EXPECT_EQ(e.ParamName(), c.name);
    }
  }
}

}  // namespace
}  // namespace skyrend
