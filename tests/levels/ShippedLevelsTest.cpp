// The shipped menu scene and first level, played in-process as the game plays them.
#include <gtest/gtest.h>

#include <string>

#include "core/Constants.h"
#include "helicopter/EconomyWorld.h"
#include "helicopter/Helicopter.h"
#include "levels/ILevelTaskModel.h"
#include "levels/Level.h"
#include "levels/LevelTasks.h"
#include "levels/LevelsMenu.h"
#include "levels/TaskView.h"
#include "monsters/MonsterHealthBar.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/TextLabel.h"

namespace skyrend {
namespace {

constexpr const char* Level01 = "scenes/levels/Level01.scene.json";

class ShippedLevelsTest : public testing::EconomyWorld {
 protected:
  void Start() {
    LoadScene("scenes/Menu.scene.json");
    Seconds(1.5f);
  }
};

TEST_F(ShippedLevelsTest, TheMenuSceneStartsTheFirstLevelWithItsFirstLesson) {
  Start();
  ASSERT_NE(world->FindSceneByPath(Level01), nullptr);
  EXPECT_EQ(world->ActiveScene().Path(), Level01);
  Level* level = world->FindObjectOfType<LevelsMenu>()->CurrentLevel();
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->IsInitialized());
  EXPECT_EQ(world->FindObjectsOfType<MonsterHealthBar>().size(), level->Enemies().size());
  EXPECT_EQ(world->FindObjectsOfType<EventSystem>().size(), 1u);
  ASSERT_NE(level->Tasks(), nullptr);
  EXPECT_EQ(level->Tasks()->TaskCount(), 3);
  const ILevelTaskModel* first = level->Tasks()->CurrentTask();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Description(), "Kill 1 level 3 enemies");
  EXPECT_EQ(Get<TextLabel>("LevelHud/SafeArea/TaskList/TaskView/Description").Text(),
            "Kill 1 level 3 enemies");
  EXPECT_EQ(Get<TextLabel>("LevelHud/SafeArea/TaskList/TotalProgressText").Text(), "0 / 3");
}

TEST_F(ShippedLevelsTest, TheFirstLevelTeachesKillingThenSellingThenUpgrading) {
  prefs->SetInt(Constants::CurrentTaskIndexKey, 1);
  Start();
  Level* level = world->FindObjectOfType<LevelsMenu>()->CurrentLevel();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->Tasks()->CurrentTask()->Description(), "Sell 5 barrels");
  world->FindObjectOfType<Helicopter>()->CargoChanged.Raise(-5, CauseType::Sell);
  EXPECT_EQ(level->Tasks()->CurrentTask()->Description(), "Upgrade player Health to 1 level");
}

TEST_F(ShippedLevelsTest, PausingWithTwoOfFiveBoxesSoldKeepsTheCountForTheNextStart) {
  prefs->SetInt(Constants::CurrentTaskIndexKey, 1);
  Start();
  world->FindObjectOfType<Helicopter>()->CargoChanged.Raise(-2, CauseType::Sell);
  world->RaiseApplicationPause(true);
  EXPECT_EQ(prefs->GetString(Constants::CurrentTaskKey, ""), "{\"_selledBoxesCount\":2}");
  // A new run on the same store.
  content.reset();
  world.reset();
  GameStatics::Reset();
  world = std::make_unique<World>();
  world->SetService<PrefsStore>(prefs.get());
  world->SetService<IClock>(&clock);
  world->SetService<Random>(&random);
  world->SetService<ISoundPlayer>(&sound);
  InstallEngineSystems(*world);
  Start();
  EXPECT_EQ(Get<TextLabel>("LevelHud/SafeArea/TaskList/TaskView/Status").Text(), "2 / 5");
}

}  // namespace
}  // namespace skyrend
