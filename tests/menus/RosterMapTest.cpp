// The roster reached from the levels map of the shipped game, with taps as a finger gives them: the map's
// "Monsters" button lays the active level's roster over the level, "Play" goes back to the level as it was,
// and a level finished in this run shows its win there once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CauseType.h"
#include "core/Constants.h"
#include "helicopter/EconomyWorld.h"
#include "helicopter/Helicopter.h"
#include "helicopter/Wallet.h"
#include "levels/ILevelTaskModel.h"
#include "levels/Level.h"
#include "levels/LevelButton.h"
#include "levels/LevelTasks.h"
#include "levels/LevelsMenu.h"
#include "menus/RosterScreen.h"
#include "platform/camera/Camera.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"

namespace skyrend::testing {
namespace {

constexpr const char* Level01 = "scenes/levels/Level01.scene.json";
constexpr const char* RosterPath = "scenes/Roster.scene.json";
constexpr const char* MapButton = "LevelsMap/MainPanel/Monsters";
constexpr const char* ChooseLevel = "LevelHud/SafeArea/ChooseLevelButton";
constexpr const char* PlayButton = "RosterCanvas/MainButton";

class RosterMapTest : public EconomyWorld {
 protected:
  void Start() {
    LoadScene("scenes/Menu.scene.json");
    Seconds(1.5f);
  }
  LevelsMenu& Map() { return *world->FindObjectOfType<LevelsMenu>(true); }
  bool MapShown() { return Find("LevelsMap/MainPanel").ActiveInHierarchy(); }
  bool RosterLoaded() { return world->FindSceneByPath(RosterPath) != nullptr; }
  RosterScreen& Screen() { return *world->FindObjectOfType<RosterScreen>(); }

  void Tap(const std::string& path) { Tap(Find(path)); }
  // A press and a release at the middle of the widget; the widget must be what the finger lands on.
  void Tap(SceneObject& widget) {
    const std::string path = widget.Name();
    const auto corners = RectTransform::Of(widget)->ScreenCorners();
    const glm::vec2 at = (corners[0] + corners[2]) * 0.5f;
    bool onTop = false;
    for (const SceneObject* hit = world->System<UiSystem>().Raycast(at); hit; hit = hit->Parent())
      onTop = onTop || hit == &widget;
    EXPECT_TRUE(onTop) << "a tap at the middle of " << path << " lands elsewhere";
    InputSystem& input = world->System<InputSystem>();
    input.PointerDown(1, at);
    Frames(1);
    input.PointerUp(1, at);
    Frames(1);
  }
  // How many UI pieces of the scene were drawn in the last frame.
  int DrawnFrom(const Scene* scene) {
    int drawn = 0;
    for (const UiDrawItem& item : world->System<UiSystem>().DrawList())
      if (item.graphic && item.graphic->Owner().GetScene() == scene) ++drawn;
    return drawn;
  }
  bool WinnerShown() {
    SceneObject& panel = Find("RosterCanvas/WinnerPanel");
    return panel.ActiveInHierarchy() && panel.GetComponent<CanvasGroup>()->Alpha() > 0.5f;
  }
};

TEST_F(RosterMapTest, TheMapsRosterButtonOpensTheRosterOverTheLevelAndPlayReturnsToItAsItWas) {
  prefs->SetInt(Constants::WalletCoinsKey, 700);
  prefs->SetInt(Constants::CargoKey, 3);
  prefs->SetInt(Constants::CurrentTaskIndexKey, 1);
  prefs->SetString(Constants::CurrentTaskKey, R"({"_selledBoxesCount":2})");
  Start();
  Level* level = Map().CurrentLevel();
  ASSERT_NE(level, nullptr);
  Camera* levelCamera = Camera::Main(*world);
  ASSERT_NE(levelCamera, nullptr);
  Helicopter& helicopter = *world->FindObjectOfType<Helicopter>();
  Wallet& wallet = *world->FindObjectOfType<Wallet>();

  // The level asks for the map, as its choose-level button does.
  level->LevelsMapRequested.Raise();
  Frames(1);
  ASSERT_TRUE(MapShown());
  EXPECT_TRUE(Get<Button>(MapButton).IsInteractable());
  Tap(MapButton);
  EXPECT_TRUE(Screen().IsOpen());
  EXPECT_TRUE(RosterLoaded());
  EXPECT_FALSE(MapShown()) << "the map is put away, so that Play leads to the level";
  EXPECT_NE(Camera::Main(*world), levelCamera);

  Seconds(2.0f);  // past the greeting
  EXPECT_FALSE(WinnerShown()) << "no level has ended in this run";
  EXPECT_EQ(DrawnFrom(level->Owner().GetScene()), 0) << "the level's HUD would be drawn over the roster";
  Tap(PlayButton);  // the first kind is owned from the start: its button reads "Play"
  EXPECT_FALSE(Screen().IsOpen());
  Frames(2);
  EXPECT_FALSE(RosterLoaded());
  EXPECT_FALSE(MapShown());
  EXPECT_EQ(Camera::Main(*world), levelCamera);
  EXPECT_GT(DrawnFrom(level->Owner().GetScene()), 0);
  EXPECT_EQ(Map().CurrentLevel(), level);
  EXPECT_EQ(world->ActiveScene().Path(), Level01);
  ASSERT_NE(level->Tasks(), nullptr);
  EXPECT_EQ(level->Tasks()->CurrentTaskIndex(), 1);
  EXPECT_EQ(level->Tasks()->CurrentTask()->Status(), "2 / 5");
  EXPECT_EQ(helicopter.Cargo(), 3);
  EXPECT_EQ(wallet.Value(), 700);
  EXPECT_EQ(prefs->GetInt(Constants::WalletCoinsKey, -1), 700);
}

TEST_F(RosterMapTest, TheLevelCompleteBannerStaysOffTheRosterAndComesBackWithTheLevel) {
  Start();
  Level* level = Map().CurrentLevel();
  ASSERT_NE(level, nullptr);
  level->Completed.Raise();
  level->LevelsMapRequested.Raise();
  Frames(1);
  const Scene* menu = Find("Messages").GetScene();
  auto bannerDrawn = [&] {
    for (const UiDrawItem& item : world->System<UiSystem>().DrawList())
      if (item.graphic->Owner().IsChildOf(&Find("Messages/LevelComplete"))) return true;
    return false;
  };
  ASSERT_TRUE(bannerDrawn());
  Tap(MapButton);
  Frames(2);
  ASSERT_TRUE(Screen().IsOpen());
  EXPECT_FALSE(bannerDrawn()) << "the level's banner is drawn over the roster";
  EXPECT_GT(DrawnFrom(menu), 0) << "the menu scene's pause menu and map still draw";
  Seconds(1.5f);  // past the greeting, within the banner's time
  EXPECT_FALSE(bannerDrawn());
  ASSERT_TRUE(WinnerShown());
  Tap("RosterCanvas/WinnerPanel/Return");
  Tap(PlayButton);
  Frames(2);
  EXPECT_TRUE(bannerDrawn()) << "back over the level for the rest of its time";
}

TEST_F(RosterMapTest, ALevelFinishedInThisRunShowsItsWinOnTheRosterOnce) {
  // The last lesson is already learnt, so selling the barrels finishes the level.
  prefs->SetInt(Constants::CurrentTaskIndexKey, 1);
  prefs->SetInt(Constants::HealthLevelKey, 1);
  Start();
  Level* level = Map().CurrentLevel();
  ASSERT_NE(level, nullptr);
  world->FindObjectOfType<Helicopter>()->CargoChanged.Raise(-5, CauseType::Sell);
  ASSERT_TRUE(level->IsCompleted());

  Seconds(1.0f);  // the choose-level button fades in
  Tap(ChooseLevel);
  ASSERT_TRUE(MapShown());
  Tap(MapButton);
  ASSERT_TRUE(Screen().IsOpen());
  Seconds(2.0f);
  EXPECT_TRUE(WinnerShown());
  EXPECT_TRUE(Find("RosterCanvas/WinnerPanel/Win").ActiveSelf());
  EXPECT_FALSE(Find("RosterCanvas/WinnerPanel/Fail").ActiveSelf());
  Tap("RosterCanvas/WinnerPanel/Return");
  EXPECT_FALSE(WinnerShown());
  Tap(PlayButton);
  Frames(2);
  ASSERT_FALSE(RosterLoaded());

  // Back on the finished level, its map and roster again: the win was told already.
  Tap(ChooseLevel);
  ASSERT_TRUE(MapShown());
  Tap(MapButton);
  ASSERT_TRUE(Screen().IsOpen());
  Seconds(2.0f);
  EXPECT_FALSE(WinnerShown());
}

TEST_F(RosterMapTest, EveryLevelOnTheMapOpensARosterOfItsOwnOverItself) {
  for (int level = 2; level <= 6; ++level)
    prefs->SetInt(std::string(Constants::LevelEnabledKeyPrefix) + "scenes/levels/Level0" +
                      std::to_string(level) + ".scene.json",
                  1);
  prefs->SetInt(Constants::WalletCoinsKey, 123);
  Start();
  const std::vector<Handle<LevelButton>> buttons = Map().Buttons();
  ASSERT_GE(buttons.size(), 2u);
  for (size_t i = 0; i < buttons.size(); ++i) {
    const std::string path = buttons[i]->Scene().Path();
    SCOPED_TRACE(path);
    Map().Open();
    Frames(1);
    if (i > 0) {
      Tap(buttons[i]->Owner());
      Seconds(2.5f);  // the fade out, the load and the fade in
      Map().Open();
      Frames(1);
    }
    ASSERT_EQ(world->ActiveScene().Path(), path);
    EXPECT_TRUE(Get<Button>(MapButton).IsInteractable());
    Tap(MapButton);
    RosterScreen* screen = RosterScreen::InScene(world->ActiveScene());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsOpen());
    ASSERT_NE(screen->Menu(), nullptr);
    Seconds(2.0f);
    // The roster pays from this level's wallet.
    EXPECT_EQ(Get<TextLabel>("RosterCanvas/Balance/Text").Text(), "123 <sprite=0>");
    Tap(PlayButton);
    Frames(2);
    EXPECT_FALSE(RosterLoaded());
  }
}

}  // namespace
}  // namespace skyrend::testing
