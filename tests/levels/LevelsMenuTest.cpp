/*
 * Plays the menu scene and the levels together, from the first start through unlocking to choosing
 * another level. StartGame generates a level file with the base fixture, files it under two paths,
 * writes a menu scene with two buttons and loads that scene; the menu then loads a level beside
 * itself through the scene transition. Preferences that should steer the start are set before
 * StartGame, and Settle must follow before the level can be inspected. Levels are told apart by
 * path alone, and the same paths serve as stored values and in the unlock keys.
 */
#include <gtest/gtest.h>
#include "helicopter/CrashAtEveryWrite.h"
#include "platform/prefs/TempDirectory.h"

#include <string>

#include "LevelWorld.h"
#include "core/Constants.h"
#include "levels/LevelButton.h"
#include "levels/LevelsMenu.h"
#include "levels/SceneTransition.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

namespace skyrend {
namespace {

using nlohmann::json;
using testing::ExpectWholeOrNothingAtEveryWrite;
using testing::TempDirectory;

// Both files hold the same text, a level whose one task is to sell two boxes.
constexpr const char* First = "scenes/tests/First.scene.json";
constexpr const char* Second = "scenes/tests/Second.scene.json";
constexpr const char* Menu = "scenes/tests/Menu.scene.json";

// The test level twice, under two paths, and a menu scene with a map of two buttons (the first unlocked
// for good) on the scene transition's object.
class LevelsMenuTest : public testing::LevelWorld {
 protected:
  void StartGame() {
    // This world is needed only to have the level's scene text generated; it is dropped again
    // below.
    LoadLevel({Sell(2)});
    std::string level, error;
    // A failed ASSERT leaves this helper but not the test that called it, so the checks in the
    // test still run afterwards.
    ASSERT_TRUE(GetContent().Files().Read(ScenePath, level, error));
    Fresh();
    // The helicopter belonged to the world just dropped. The tests here find the current one
    // through the world instead.
    heli = nullptr;
    File(First, level);
    File(Second, level);
    // The parts both buttons share. Each copy then gets its own id, name and LevelButton, and only
    // the first is forced active, so the second depends on the stored unlock key.
    const json button =
        json::parse(R"({"components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]})");
    json first = button, second = button;
    first["id"] = "first";
    first["name"] = "FirstButton";
    first["components"].push_back(
        {{"type", "LevelButton"}, {"fields", {{"_scene", First}, {"_isForceActived", true}}}});
    second["id"] = "second";
    second["name"] = "SecondButton";
    second["components"].push_back({{"type", "LevelButton"}, {"fields", {{"_scene", Second}}}});
    // The panel starts inactive, so the buttons under it do not wake until the map is opened. The
    // fade image starts transparent and lets pointers through. The transition and the menu sit on
    // the same object, which is why Map() and Transition() use one path.
    json menu = {
        {"objects",
         {{{"name", "MenuCamera"}, {"components", {{{"type", "Camera"}, {"fields", {{"isMain", true}}}}}}},
          {{"name", "MenuEvents"}, {"components", {{{"type", "EventSystem"}}}}},
          {{"id", "map"},
           {"name", "Map"},
           {"components",
            {{{"type", "Canvas"}},
             {{"type", "RectTransform"}},
             {{"type", "SceneTransition"}, {"fields", {{"_fadeImage", "#map/Fade:Image"}}}},
             {{"type", "LevelsMenu"},
              {"fields",
               {{"_mainPanel", "#map/Panel:RectTransform"},
                {"_buttons", {"#first:LevelButton", "#second:LevelButton"}}}}}}},
           {"children",
            {{{"name", "Panel"},
              {"active", false},
              {"components", {{{"type", "RectTransform"}}}},
              {"children", {first, second}}},
             {{"name", "Fade"},
              {"components",
               {{{"type", "RectTransform"}},
                {{"type", "Image"}, {"fields", {{"color", {0, 0, 0, 0}}, {"raycastTarget", false}}}}}}}}}}}}};
    File(Menu, menu.dump(2));
    LoadScene(Menu);
  }
  // Through the fade in, the load and the fade out.
  void Settle() { Seconds(1.5f); }
  LevelsMenu& Map() const { return Get<LevelsMenu>("Map"); }
  SceneTransition& Transition() const { return Get<SceneTransition>("Map"); }
  // Inside the fixture this name hides the UI class, so the tests write skyrend::Button when they
  // want the clickable component.
  LevelButton& Button(const char* name) const { return Get<LevelButton>("Map/Panel/" + std::string(name)); }
  // Gives null when no scene with that path is loaded, and the tests use this to check that a
  // level is gone.
  Scene* Loaded(const char* path) const { return world->FindSceneByPath(path); }
};

TEST_F(LevelsMenuTest, AFreshInstallPlaysTheFirstButtonsLevelNextToTheMenu) {
  StartGame();
  Settle();
  ASSERT_NE(Loaded(First), nullptr);
  EXPECT_NE(Loaded(Menu), nullptr);
  // Menu and level are loaded side by side, and the level has to be the active scene.
  EXPECT_EQ(&world->ActiveScene(), Loaded(First));
  // Playing the first level by default is not a choice and must leave the key unwritten.
  EXPECT_FALSE(prefs->HasKey(Constants::ActiveLevelKey));
  ASSERT_NE(Map().CurrentLevel(), nullptr);
  EXPECT_TRUE(Map().CurrentLevel()->IsInitialized());
  // The level's own event system went; the menu's is the one left.
  EXPECT_EQ(world->FindObjectsOfType<EventSystem>().size(), 1u);
  EXPECT_EQ(world->FindObjectByName("MenuEvents")->GetComponent<EventSystem>(),
            world->FindObjectOfType<EventSystem>());
}

TEST_F(LevelsMenuTest, TheSavedLevelIsPlayedAndOneNamingNoSceneFallsBackToTheFirst) {
  prefs->SetString(Constants::ActiveLevelKey, Second);
  StartGame();
  Settle();
  EXPECT_NE(Loaded(Second), nullptr);
  EXPECT_EQ(Loaded(First), nullptr);

  // Neither path can be played: one names a scene that does not exist, the other a template
  // instead of a scene.
  for (const char* stale : {"scenes/levels/Gone.scene.json", "templates/monsters/Walker.template.json"}) {
    Fresh();
    prefs->SetString(Constants::ActiveLevelKey, stale);
    LogCapture log;
    StartGame();
    Settle();
    EXPECT_NE(Loaded(First), nullptr) << stale;
    int warnings = 0;
    // Counts only warnings that mention the key, so unrelated ones do not disturb the result.
    for (const auto& line : log.Lines())
      if (line.level == LogLevel::Warning && line.text.find("_activeLevel") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1) << stale;
    EXPECT_EQ(prefs->GetString(Constants::ActiveLevelKey, ""), stale);  // written only when a level is chosen
  }
}

TEST_F(LevelsMenuTest, CompletingALevelUnlocksTheNextButtonAtOnce) {
  StartGame();
  Settle();
  EXPECT_FALSE(Button("SecondButton").IsActive());
  Map().Open();  // the buttons wake with the panel
  Frames(1);
  EXPECT_FALSE(Get<skyrend::Button>("Map/Panel/SecondButton").Interactable());
  // Sells both boxes at once and so finishes the only task. No frame runs before the checks, so
  // the key and the button must change within this call.
  world->FindObjectOfType<Helicopter>()->CargoChanged.Raise(-2, CauseType::Sell);
  EXPECT_EQ(prefs->GetInt(LevelButton::EnabledKey(Second), 0), 1);
  EXPECT_TRUE(Button("SecondButton").IsActive());
  EXPECT_TRUE(Get<skyrend::Button>("Map/Panel/SecondButton").Interactable());
}

TEST_F(LevelsMenuTest, TheLastLevelUnlocksNothingAndAFinishedLevelUnlocksAgainOnLoad) {
  prefs->SetString(Constants::ActiveLevelKey, Second);
  // With one task, a stored index of 1 is the completed state, so the level finishes as it loads.
  prefs->SetInt(Constants::CurrentTaskIndexKey, 1);  // its only task is done
  StartGame();
  Settle();
  EXPECT_TRUE(Map().CurrentLevel()->IsCompleted());
  // There is no button after the second, and the unlocking must not wrap round to the first.
  EXPECT_FALSE(prefs->HasKey(LevelButton::EnabledKey(First)));
  Fresh();
  // The stored index is still 1 and is not tied to a level, so the first level now loads as
  // completed. The second button must be unlocked although no task is finished during play.
  prefs->SetString(Constants::ActiveLevelKey, First);
  StartGame();
  Settle();
  EXPECT_EQ(prefs->GetInt(LevelButton::EnabledKey(Second), 0), 1);
}

TEST_F(LevelsMenuTest, ChoosingALevelClearsOnlyThePerLevelKeysAndStartsItFromScratch) {
  prefs->SetInt(Constants::WalletCoinsKey, 40);
  prefs->SetInt(LevelButton::EnabledKey(Second), 1);
  StartGame();
  Settle();
  // Leaves a count of 1 in the running task. The old level must not write it back when it is
  // unloaded, or the next level would start at "1 / 2".
  world->FindObjectOfType<Helicopter>()->CargoChanged.Raise(-1, CauseType::Sell);
  prefs->SetInt(Constants::RadarLevelKey, 2);
  Map().Open();
  Frames(1);
  Get<skyrend::Button>("Map/Panel/SecondButton").Clicked.Raise();
  // These checks follow the click without a frame between, so the keys are cleared before the old
  // level is unloaded.
  EXPECT_FALSE(prefs->HasKey(Constants::RadarLevelKey));
  EXPECT_FALSE(prefs->HasKey(Constants::CurrentTaskIndexKey));
  EXPECT_FALSE(prefs->HasKey(Constants::CurrentTaskKey));
  EXPECT_EQ(prefs->GetString(Constants::ActiveLevelKey, ""), Second);
  EXPECT_EQ(prefs->GetInt(Constants::WalletCoinsKey, 0), 40);
  EXPECT_FALSE(Find("Map/Panel").ActiveSelf());
  // While the screen is black the fade swallows every pointer; afterwards input passes again.
  Frames(3);
  EXPECT_TRUE(Get<Image>("Map/Fade").RaycastTarget());
  Settle();
  EXPECT_FALSE(Get<Image>("Map/Fade").RaycastTarget());
  EXPECT_EQ(Loaded(First), nullptr);
  ASSERT_NE(Loaded(Second), nullptr);
  EXPECT_EQ(&world->ActiveScene(), Loaded(Second));
  // The level left behind saved nothing on its way out: the new one starts at zero.
  EXPECT_FALSE(prefs->HasKey(Constants::CurrentTaskKey));
  EXPECT_EQ(Get<TextLabel>("LevelHud/TaskView/Status").Text(), "0 / 2");
  EXPECT_EQ(Transition().LoadsRunning(), 0);
}

TEST_F(LevelsMenuTest, ChoosingALevelIsOneWriteThatACrashAtAnyPointLeavesWholeOrUndone) {
  TempDirectory tmp;
  int run = 0;
  const int writes = ExpectWholeOrNothingAtEveryWrite(
      [&] {
        // The setup may run many times, and the running number gives each run a store file of its
        // own, untouched by earlier ones.
        const std::string path = tmp / ("prefs-" + std::to_string(++run) + ".sqlite");
        UseStoreFile(path);
        // Unlocks the second button, which the action below clicks.
        prefs->SetInt(LevelButton::EnabledKey(Second), 1);
        StartGame();
        Settle();
        // All three per-level keys are given values, so that each deletion has something to remove
        // and counts as a write.
        prefs->SetInt(Constants::RadarLevelKey, 2);
        prefs->SetInt(Constants::CurrentTaskIndexKey, 1);
        prefs->SetString(Constants::CurrentTaskKey, R"({"_selledBoxesCount":1})");
        Map().Open();
        Frames(1);
        return path;
      },
      [&]() -> PrefsStore& { return *prefs; },
      [&] { Get<skyrend::Button>("Map/Panel/SecondButton").Clicked.Raise(); });
  EXPECT_EQ(writes, 4);  // three deletions and the level
}

}  // namespace
}  // namespace skyrend
