// The shipped menu scene and first level, played in-process as the game plays them.
#include <gtest/gtest.h>

#include <string>

#include "core/Constants.h"
#include "core/GameStatics.h"
#include "effects/CameraShake.h"
#include "helicopter/EconomyWorld.h"
#include "helicopter/Helicopter.h"
#include "levels/ILevelTaskModel.h"
#include "levels/Level.h"
#include "levels/LevelTasks.h"
#include "levels/LevelsMenu.h"
#include "levels/TaskView.h"
#include "monsters/MonsterHealthBar.h"
#include "platform/camera/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLabel.h"

namespace skyrend {
namespace {

// Compared with the path of the active scene, so it has to match, character for character, the
// path under which the level gets loaded.
constexpr const char* Level01 = "scenes/levels/Level01.scene.json";

class ShippedLevelsTest : public testing::EconomyWorld {
 protected:
  // A plain helper and not the fixture's SetUp, so that a test can put prefs or the safe area in
  // place before the scenes load, and can start a second time in a new world. The simulated 1.5
  // seconds leave room for the menu to bring up the level.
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
  // The menu's LevelsMenu is still found while the level is the active scene, so both are loaded
  // at once and must share one event system.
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
  // The index counts from zero, so 1 skips the killing task and starts at selling.
  prefs->SetInt(Constants::CurrentTaskIndexKey, 1);
  Start();
  Level* level = world->FindObjectOfType<LevelsMenu>()->CurrentLevel();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->Tasks()->CurrentTask()->Description(), "Sell 5 barrels");
  // Cargo that leaves is a negative amount. Five sold at once meets the goal, and the next task is
  // current before Raise returns, with no frame in between.
  world->FindObjectOfType<Helicopter>()->CargoChanged.Raise(-5, CauseType::Sell);
  EXPECT_EQ(level->Tasks()->CurrentTask()->Description(), "Upgrade player Health to 1 level");
}

TEST_F(ShippedLevelsTest, PausingWithTwoOfFiveBoxesSoldKeepsTheCountForTheNextStart) {
  prefs->SetInt(Constants::CurrentTaskIndexKey, 1);
  Start();
  world->FindObjectOfType<Helicopter>()->CargoChanged.Raise(-2, CauseType::Sell);
  // The pause is what puts the running task's counter into prefs; the sale alone is not checked to
  // do so.
  world->RaiseApplicationPause(true);
  EXPECT_EQ(prefs->GetString(Constants::CurrentTaskKey, ""), "{\"_selledBoxesCount\":2}");
  // A new run on the same store.
  content.reset();
  world.reset();
  // Content, world and statics all go while prefs stay, so the 2 seen after the second start can
  // only come from the store.
  GameStatics::Reset();
  NewWorld();
  Start();
  EXPECT_EQ(Get<TextLabel>("LevelHud/SafeArea/TaskList/TaskView/Status").Text(), "2 / 5");
}

TEST_F(ShippedLevelsTest, TheHudKeepsClearOfANotchWhileArenaLabelsUseTheWholeScreen) {
  Screen& screen = world->System<Screen>();
  const glm::vec2 size = screen.Size();
  // x, y, width, height: cut in at both sides and along one edge, as a notched phone would.
  screen.SetSafeArea({0.1f * size.x, 0.0f, 0.8f * size.x, 0.8f * size.y});
  Start();
  const RectTransform& hud = Get<RectTransform>("LevelHud/SafeArea");
  // The anchors are the safe area as fractions of the screen: x from 0.1 to 0.1 + 0.8 = 0.9, y
  // from 0 to 0.8.
  EXPECT_NEAR(hud.AnchorMin().x, 0.1f, 1e-5f);
  EXPECT_NEAR(hud.AnchorMin().y, 0.0f, 1e-5f);
  EXPECT_NEAR(hud.AnchorMax().x, 0.9f, 1e-5f);
  EXPECT_NEAR(hud.AnchorMax().y, 0.8f, 1e-5f);
  const RectTransform& bars = Get<RectTransform>("LevelHud/HealthBars");
  EXPECT_EQ(bars.AnchorMin(), glm::vec2(0, 0));
  EXPECT_EQ(bars.AnchorMax(), glm::vec2(1, 1));
}

TEST_F(ShippedLevelsTest, AShakeMovesTheLevelsOwnCameraWithoutAddingAnother) {
  Start();
  Camera* main = Camera::Main(*world);
  ASSERT_NE(main, nullptr);
  CameraShake* placed = main->Owner().GetComponent<CameraShake>();
  ASSERT_NE(placed, nullptr);
  CameraShake::AddShake(*world, 0.2f, 0.3f);
  // Had AddShake made a component of its own, this would be another object or the count below
  // would be 2.
  EXPECT_EQ(CameraShake::Instance(*world), placed);
  EXPECT_EQ(placed->Shakes().size(), 1u);
  EXPECT_EQ(world->FindObjectsOfType<CameraShake>().size(), 1u);
}

}  // namespace
}  // namespace skyrend
