#include <gtest/gtest.h>

#include "EngineWorld.h"
#include "NavTestGeometry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/scene/World.h"

namespace skyrend {
namespace {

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
  walker.SetPosition({-5, 0, 0});
  auto* agent = walker.AddComponent<NavMeshAgent>();
  ASSERT_TRUE(agent->IsOnNavMesh());
  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  EXPECT_NEAR(agent->RemainingDistance(), 10.0f, 0.2f);  // known at once: no "arrived" on the first frame
  for (int i = 0; i < 600 && agent->RemainingDistance() > agent->StoppingDistance(); ++i)
    w.Frame(1.0f / 60.0f);
  EXPECT_NEAR(walker.Position().x, 5.0f, 0.1f);
  EXPECT_GT(walker.Forward().x, 0.9f);  // heading +90: facing +X
}

TEST(NavMeshAgentComponentTest, TransformMovedByOthersIsATeleportAndMissesSampleInfinitely) {
  testing::EngineWorld w;
  auto& nav = w.System<NavigationSystem>();
  NavHit miss;
  EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 1.0f, NavAreas::AllAreas, &miss));  // no mesh yet
  EXPECT_TRUE(std::isinf(miss.position.x));
  nav.SetNavMesh(Floor());
  auto& walker = w.CreateObject("walker");
  auto* agent = walker.AddComponent<NavMeshAgent>();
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
  for (int i = 0; i < 10000; ++i) {
    auto& copy = w.CreateObject("copy");
    copy.AddComponent<NavMeshAgent>();
    w.DestroyNow(copy);
    toggled->SetEnabled(false);
    toggled->SetEnabled(true);
  }
  EXPECT_LE(nav.SlotCount(), 3u);
  w.Frame(1.0f / 60.0f);
  EXPECT_EQ(nav.SlotCount(), 2u);
}

}  // namespace
}  // namespace skyrend
