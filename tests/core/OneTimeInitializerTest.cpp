/*
 * Checks that the start-up component does its work once per run, split over two moments. Adding it
 * counts the session, sets the frame rate and moves its object to the persistent scene; the next
 * frame starts the level and sends the reports. Tests therefore look at the state both before and
 * after the first Frame call.
 */
#include "CoreFixture.h"
#include "core/Constants.h"
#include "core/IStartableLevel.h"
#include "core/OneTimeInitializer.h"

namespace skyrend {
namespace {

class OneTimeInitializerTest : public testing::CoreFixture {};

// A level as the start-up object sees one, counting its starts.
class StartCounter final : public Behaviour, public IStartableLevel {
 public:
  SKYREND_COMPONENT_NAME(StartCounter)
  void GameStarted() override { ++starts; }
  int starts = 0;
};

TEST_F(OneTimeInitializerTest, ALevelAlreadyLoadedIsStartedOnceBeforeTheFirstFrame) {
  auto& level = *world->CreateObject("Level").AddComponent<StartCounter>();
  world->CreateObject("Startup").AddComponent<OneTimeInitializer>();
  EXPECT_EQ(level.starts, 0);  // not when created: the level may still be loading
  world->Frame(1.0f / 60.0f);
  EXPECT_EQ(level.starts, 1);
  // A second start-up object must not start the level again, even after two more frames.
  world->CreateObject("Startup again").AddComponent<OneTimeInitializer>();
  world->Frame(1.0f / 60.0f);
  world->Frame(1.0f / 60.0f);
  EXPECT_EQ(level.starts, 1);
}

TEST_F(OneTimeInitializerTest, CountsTheStartThenReportsItBeforeTheFirstFrame) {
  // Starting from 9 shows that the stored count is raised to 10, not set afresh, and that the
  // report carries the raised value.
  prefs->SetInt(Constants::SessionsCountKey, 9);
  auto& o = world->CreateObject("Startup");
  o.AddComponent<OneTimeInitializer>();
  EXPECT_EQ(prefs->GetInt(Constants::SessionsCountKey, 0), 10);
  EXPECT_TRUE(analytics.Calls().empty());
  EXPECT_EQ(world->Time().targetFrameRate, 60);
  EXPECT_EQ(o.GetScene(), &world->PersistentScene());
  world->Frame(1.0f / 60.0f);
  auto events = Events();
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[0], "initialize");
  EXPECT_EQ(events[1], "progression start game_start count=10 merge=false");
}

TEST_F(OneTimeInitializerTest, ASecondStartUpObjectRemovesItselfAndCountsNothing) {
  world->CreateObject("Startup").AddComponent<OneTimeInitializer>();
  world->Frame(1.0f / 60.0f);
  analytics.Clear();
  auto& second = world->CreateObject("Startup again");
  // The handle turns false once the object is destroyed, whereas the plain reference may not be
  // used after the frame.
  Handle<SceneObject> h(&second);
  second.AddComponent<OneTimeInitializer>();
  world->Frame(1.0f / 60.0f);
  EXPECT_FALSE(h);
  EXPECT_EQ(prefs->GetInt(Constants::SessionsCountKey, 0), 1);
  EXPECT_TRUE(analytics.Calls().empty());
}

}  // namespace
}  // namespace skyrend
