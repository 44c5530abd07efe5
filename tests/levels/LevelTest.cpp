/*
 * Checks the level controller's side of play: reviving the player, giving enemies health bars,
 * forwarding deaths, reporting the start and passing on the map request. LoadLevel only builds the
 * scene; the level is initialized by GameStarted, Initialize or a start-up object, and the tests
 * that look at health bars or analytics trigger one of these first. Deaths and clicks are raised
 * directly on the objects, and their effects are read from the level's events, the labels and the
 * analytics transcript.
 */
#include <gtest/gtest.h>

#include <string>

#include "LevelWorld.h"
#include "core/OneTimeInitializer.h"
#include "levels/Level.h"
#include "monsters/MonsterHealthBar.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/ui/Button.h"

namespace skyrend {
namespace {

class LevelTest : public testing::LevelWorld {
 protected:
  VirtualCamera& DeathCam() const { return Get<VirtualCamera>("DeathCamera"); }
  // Counts transcript lines and not starts: a single start is written once by each of the two
  // services and so gives 2.
  int LevelStarts() const {
    int n = 0;
    for (const std::string& line : analytics.Transcript())
      if (line.find("level_start") != std::string::npos) ++n;
    return n;
  }
};

TEST_F(LevelTest, ADeadPlayerIsWatchedByTheDeathCameraAndRevivedTwoSecondsLater) {
  LoadLevel({Sell(1)});
  Frames(2);
  // One point more than the remaining health, so that the blow is sure to kill.
  heli->TakeDamage(heli->HealthPoints() + 1);
  EXPECT_FALSE(heli->IsAlive());
  EXPECT_EQ(DeathCam().Priority(), Level::DeathCamPriority);
  // The two checks bracket the two-second delay: at 1.9 seconds the player is still dead, and at
  // 2.1 he is back and the camera has returned to priority 0.
  Seconds(1.9f);
  EXPECT_EQ(DeathCam().Priority(), Level::DeathCamPriority);
  EXPECT_FALSE(heli->IsAlive());
  Seconds(0.2f);
  EXPECT_EQ(DeathCam().Priority(), 0);
  EXPECT_TRUE(heli->IsAlive());
}

TEST_F(LevelTest, InitializingTwiceGivesOneHealthBarPerEnemyAndOneLevelStart) {
  LoadLevel({Sell(1)}, {1, 2, 3});
  const size_t before = analytics.Transcript().size();
  TheLevel().GameStarted();
  // The second call must find the level initialized and do nothing; otherwise there would be six
  // bars for three walkers and four start lines.
  TheLevel().Initialize();
  EXPECT_EQ(world->FindObjectsOfType<MonsterHealthBar>().size(), 3u);
  EXPECT_EQ(world->FindObjectsOfType<MonsterHealthBar>()[2]->Owner().Parent(), &Find("LevelHud/HealthBars"));
  EXPECT_EQ(world->FindObjectsOfType<MonsterHealthBar>()[1]->GetMonster(), &Walker(1));
  EXPECT_GT(analytics.Transcript().size(), before);
  EXPECT_EQ(LevelStarts(), 2);  // one line per analytics service
}

TEST_F(LevelTest, EveryEnemyDeathIsForwardedAndCountedOnTheLabel) {
  LoadLevel({Sell(1)}, {1, 1, 2, 2, 3});
  Frames(2);
  int forwarded = 0;
  TheLevel().EnemyDied.Subscribe(this, [&](Monster&) { ++forwarded; });
  // The label keeps what it was authored with until the first death.
  EXPECT_EQ(Text("LevelHud/EnemyCounter/Count"), "authored");
  // 1000 damage kills a walker in one blow. The label then shows the living over the total, 4 of
  // 5.
  Walker(0).TakeDamage(1000, DamageSource::Player);
  EXPECT_EQ(Text("LevelHud/EnemyCounter/Count"), "4/5");
  // A death from another source than the player counts just the same.
  Walker(3).TakeDamage(1000, DamageSource::Other);
  EXPECT_EQ(forwarded, 2);
  EXPECT_EQ(Text("LevelHud/EnemyCounter/Count"), "3/5");
}

TEST_F(LevelTest, AnEnemyNamedManyTimesHasOneHealthBarAndEachDeathIsForwardedOnce) {
  // The long list is as long as content may make it: setting it up must cost its length, not its square.
  for (const int namings : {2, 50'000}) {
    SCOPED_TRACE(namings);
    Fresh();
    LoadLevel({Sell(1)}, {1, 2}, namings);
    // The level keeps the repeated entries, 4 in the first round and 100,000 in the second, yet
    // only two bars may come of them.
    ASSERT_EQ(TheLevel().Enemies().size(), static_cast<size_t>(2 * namings));
    TheLevel().GameStarted();
    Frames(2);
    EXPECT_EQ(world->FindObjectsOfType<MonsterHealthBar>().size(), 2u);
    int forwarded = 0;
    TheLevel().EnemyDied.Subscribe(this, [&](Monster&) { ++forwarded; });
    Walker(1).TakeDamage(1000, DamageSource::Player);
    EXPECT_EQ(forwarded, 1);
    // Disabled and enabled again, the level still hears each death once.
    Level& level = TheLevel();
    level.SetEnabled(false);
    level.SetEnabled(true);
    Walker(0).TakeDamage(1000, DamageSource::Player);
    EXPECT_EQ(forwarded, 2);
    // The handler refers to this round's counter, so it is removed before that variable goes out
    // of scope.
    level.EnemyDied.Unsubscribe(this);
  }
}

TEST_F(LevelTest, TheChooseLevelButtonAsksForTheLevelsMap) {
  LoadLevel({Sell(1)});
  Frames(2);
  int requests = 0;
  TheLevel().LevelsMapRequested.Subscribe(this, [&] { ++requests; });
  // Raising the event skips the pointer handling, so the request is tested although the button's
  // canvas group is still hidden and not interactable.
  Get<Button>("LevelHud/ChooseLevel").Clicked.Raise();
  EXPECT_EQ(requests, 1);
}

TEST_F(LevelTest, AGameStartedInsideALevelIsStartedByTheStartUpObject) {
  LoadLevel({Sell(1)}, {1, 2});
  // Loading alone does not initialize the level. The start-up object added next does it within one
  // frame.
  EXPECT_FALSE(TheLevel().IsInitialized());
  world->CreateObject("Startup").AddComponent<OneTimeInitializer>();
  Frames(1);
  EXPECT_TRUE(TheLevel().IsInitialized());
  EXPECT_EQ(world->FindObjectsOfType<MonsterHealthBar>().size(), 2u);
  EXPECT_EQ(LevelStarts(), 2);
}

}  // namespace
}  // namespace skyrend
