// The pause menu of the shipped menu scene over the first level, played with keys and taps as a player
// would: what stops while it is open, what its settings do at once and keep for the next start.
#include <gtest/gtest.h>

#include <string>

#include "core/AnalyticsExtensions.h"
#include "core/Constants.h"
#include "core/GameStatics.h"
#include "helicopter/EconomyWorld.h"
#include "helicopter/Helicopter.h"
#include "menus/PauseMenu.h"
#include "platform/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLabel.h"

namespace skyrend {
namespace {

// Plays the menu scene with simulated keys and taps, then reads the outcome from the page shown,
// the sound, the clock, the renderer and the preferences store. Start loads the scene and finds
// the menu, so it has to run before `menu` is used, and values meant to be saved already go into
// `prefs` before it. Press and Tap run frames themselves, so their effect can be checked as soon
// as they return. Restart builds a new world while `prefs` and `sound` carry over, which is how
// the tests tell a kept setting from a forgotten one.
class PauseMenuTest : public testing::EconomyWorld {
 protected:
  void Start() {
    LoadScene("scenes/Menu.scene.json");
    Seconds(1.5f);
    menu = world->FindObjectOfType<PauseMenu>();
    ASSERT_NE(menu, nullptr);
  }
  // Releasing the key matters as much as pressing it: the tests press the same key again to close
  // the menu or to unmute.
  void Press(KeyCode key) {
    world->System<InputSystem>().KeyDown(key);
    Frames(1);
    world->System<InputSystem>().KeyUp(key);
    Frames(1);
  }
  // A finger down and up on the middle of what the player sees of the object.
  void Tap(const std::string& path) {
    const RectTransform* rt = RectTransform::Of(Find(path));
    ASSERT_NE(rt, nullptr) << path;
    // Corners 0 and 2 lie opposite each other, so half their sum is the centre: (100, 200) and
    // (300, 260) give (200, 230).
    const auto c = rt->ScreenCorners();
    const glm::vec2 centre = (c[0] + c[2]) * 0.5f;
    // Down and up carry the same pointer id and position, so together they make one tap with no
    // drag in it.
    world->System<InputSystem>().PointerDown(3, centre);
    Frames(1);
    world->System<InputSystem>().PointerUp(3, centre);
    Frames(1);
  }
  void Restart() {
    // `menu` points into the world destroyed here and is not valid again until Start has looked it
    // up in the new one.
    content.reset();
    world.reset();
    GameStatics::Reset();
    NewWorld();
    Start();
  }
  // Ends in a slash so that a row's name can follow directly. Being a plain pointer, it has to be
  // wrapped in std::string before a literal can be added to it.
  static constexpr const char* Settings = "PauseMenu/Overlay/SettingsPage/";
  PauseMenu* menu = nullptr;
};

TEST_F(PauseMenuTest, EscapeOrPStopsTheGameUntilThePlayerResumes) {
  Start();
  for (KeyCode key : {KeyCode::Escape, KeyCode::P}) {
    SCOPED_TRACE(std::string(KeyCodeName(key)));
    Press(key);
    ASSERT_EQ(menu->CurrentPage(), PauseMenu::Page::Pause);
    EXPECT_TRUE(Find("PauseMenu/Overlay/PausePage").ActiveInHierarchy());
    // Taken once the menu is open, so the exact comparison below holds only if the clock does not
    // move at all.
    const double time = world->Time().time;
    // Turning a fixed vector by the rotation gives a direction to compare; it changes as soon as
    // the rotor turns about an axis other than x.
    const glm::vec3 rotor = Find("Helicopter/TopRotor").LocalRotation() * glm::vec3(1, 0, 0);
    Seconds(2.0f);
    EXPECT_EQ(world->Time().time, time) << "game time goes on behind the menu";
    EXPECT_EQ(Find("Helicopter/TopRotor").LocalRotation() * glm::vec3(1, 0, 0), rotor) << "the rotor turns";
    EXPECT_TRUE(world->SimulationPaused());
    EXPECT_TRUE(sound.Paused());
    Press(key);
    EXPECT_EQ(menu->CurrentPage(), PauseMenu::Page::Closed);
    EXPECT_FALSE(sound.Paused());
    Frames(10);
    EXPECT_GT(world->Time().time, time);
  }
}

TEST_F(PauseMenuTest, TheResumeButtonWorksWhileTheGameStandsStillAndLosingFocusOpensTheMenu) {
  Start();
  world->System<InputSystem>().ApplicationPause(true);
  Frames(1);
  EXPECT_EQ(menu->CurrentPage(), PauseMenu::Page::Pause);
  world->System<InputSystem>().ApplicationPause(false);
  Frames(5);
  EXPECT_EQ(menu->CurrentPage(), PauseMenu::Page::Pause) << "coming back leaves the menu for the player";
  Tap("PauseMenu/Overlay/PausePage/Resume");
  EXPECT_EQ(menu->CurrentPage(), PauseMenu::Page::Closed);
  EXPECT_FALSE(world->SimulationPaused());
}

TEST_F(PauseMenuTest, SettingsAreHeardAtOnceKeptAndAppliedAtTheNextStart) {
  Start();
  EXPECT_EQ(sound.Volume(), 1.0f);
  Press(KeyCode::Escape);
  Tap("PauseMenu/Overlay/PausePage/Settings");
  ASSERT_EQ(menu->CurrentPage(), PauseMenu::Page::Settings);
  // Each tap takes off 10 of 100: after three the setting is 70, which the sound gets as 0.7 and
  // the store as the whole number 70.
  for (int i = 0; i < 3; ++i) Tap(std::string(Settings) + "VolumeRow/Quieter");
  EXPECT_FLOAT_EQ(sound.Volume(), 0.7f);
  EXPECT_EQ(Get<TextLabel>(std::string(Settings) + "VolumeRow/Volume").Text(), "Volume 70");
  Tap(std::string(Settings) + "MuteRow/Mute");
  EXPECT_TRUE(sound.Muted());
  EXPECT_EQ(Get<TextLabel>(std::string(Settings) + "MuteRow/Mute/Label").Text(), "Sound: off");
  Tap(std::string(Settings) + "FullscreenRow/Fullscreen");
  EXPECT_TRUE(world->System<Screen>().FullscreenRequested());
  // The default of -1 is no valid value for these settings, so a key that was never written cannot
  // pass for a saved one.
  EXPECT_EQ(prefs->GetInt(Constants::SoundVolumeKey, -1), 70);
  EXPECT_EQ(prefs->GetInt(Constants::SoundMutedKey, -1), 1);
  EXPECT_EQ(prefs->GetInt(Constants::FullscreenKey, -1), 1);
  Tap(std::string(Settings) + "Back");
  EXPECT_EQ(menu->CurrentPage(), PauseMenu::Page::Pause);

  // The sound object outlives the world, so it is put back to loud and unmuted first; the 0.7 and
  // the mute found after the restart can then come only from the saved settings.
  sound.SetVolume(1.0f);
  sound.SetMuted(false);
  Restart();
  EXPECT_FLOAT_EQ(sound.Volume(), 0.7f);
  EXPECT_TRUE(sound.Muted());
  EXPECT_TRUE(world->System<Screen>().FullscreenRequested());
  EXPECT_EQ(menu->CurrentPage(), PauseMenu::Page::Closed) << "a start is not a pause";
}

TEST_F(PauseMenuTest, TheVolumeStopsAtItsEndsAndMByKeyMutesWithASign) {
  Start();
  menu->OpenSettings(false);
  Frames(1);
  for (int i = 0; i < 3; ++i) Tap(std::string(Settings) + "VolumeRow/Louder");
  EXPECT_EQ(menu->Settings().volume, 100);
  EXPECT_FALSE(prefs->HasKey(Constants::SoundVolumeKey)) << "nothing changed, nothing written";
  // Ten steps bring 100 down to 0, and the last two ask for -10, which has to be held at 0.
  for (int i = 0; i < 12; ++i) menu->SetVolume(menu->Settings().volume - 10);
  EXPECT_EQ(menu->Settings().volume, 0);
  EXPECT_FALSE(Get<Button>(std::string(Settings) + "VolumeRow/Quieter").IsInteractable());
  menu->Close();
  Press(KeyCode::M);
  EXPECT_TRUE(sound.Muted());
  EXPECT_EQ(prefs->GetInt(Constants::SoundMutedKey, -1), 1);
  EXPECT_EQ(Get<CanvasGroup>("PauseMenu/MutedSign").Alpha(), 1.0f) << "the sign shows";
  Press(KeyCode::M);
  EXPECT_FALSE(sound.Muted());
  EXPECT_EQ(Get<CanvasGroup>("PauseMenu/MutedSign").Alpha(), 0.0f);
}

TEST_F(PauseMenuTest, SavedSettingsOutOfRangeAreReadIntoItWithOneWarning) {
  prefs->SetInt(Constants::SoundVolumeKey, 250);
  prefs->SetInt(Constants::SoundMutedKey, 7);
  prefs->SetInt(Constants::RenderQualityKey, -4);
  // The capture has to exist before Start, because the warnings are given while the saved settings
  // are read.
  LogCapture log;
  Start();
  // Each value goes to the nearest one allowed: 250 becomes 100, any nonzero mute such as 7 counts
  // as muted, and -4 becomes the lowest quality.
  EXPECT_EQ(menu->Settings().volume, 100);
  EXPECT_TRUE(menu->Settings().muted);
  EXPECT_EQ(menu->Settings().quality, RenderQuality::Low);
  EXPECT_TRUE(log.Contains("\"_settingsVolume\" holds 250"));
  EXPECT_TRUE(log.Contains("\"_settingsMuted\" holds 7"));
  EXPECT_TRUE(log.Contains("\"_settingsQuality\" holds -4"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 3);
  EXPECT_EQ(prefs->GetInt(Constants::SoundVolumeKey, -1), 250) << "reading writes nothing";
}

TEST_F(PauseMenuTest, TheQualityRowGoesRoundItsChoicesAsksTheRendererAtOnceAndIsKept) {
  Start();
  // Belongs to the present world, so the check after Restart fetches the render system again
  // instead of using this reference.
  const RenderSystem& render = world->System<RenderSystem>();
  EXPECT_EQ(render.RequestedQuality(), RenderQuality::Auto) << "a fresh game asks for auto";
  menu->OpenSettings(false);
  Frames(1);
  const std::string row = std::string(Settings) + "QualityRow/Quality";
  EXPECT_EQ(Get<TextLabel>(row + "/Label").Text(), "Quality: auto");
  // The order the taps go through, starting from auto; the fourth tap comes back to auto and so
  // proves that the choices wrap round.
  const std::pair<RenderQuality, const char*> round[] = {{RenderQuality::Low, "Quality: low"},
                                                         {RenderQuality::Medium, "Quality: medium"},
                                                         {RenderQuality::High, "Quality: high"},
                                                         {RenderQuality::Auto, "Quality: auto"}};
  for (const auto& [quality, text] : round) {
    Tap(row);
    EXPECT_EQ(render.RequestedQuality(), quality) << text;
    EXPECT_EQ(Get<TextLabel>(row + "/Label").Text(), text);
    EXPECT_EQ(prefs->GetInt(Constants::RenderQualityKey, -1), static_cast<int>(quality));
  }
  // From auto, two taps lead over low to medium. A choice other than the default is needed, or the
  // check after the restart would pass with nothing saved.
  Tap(row);
  Tap(row);
  ASSERT_EQ(menu->Settings().quality, RenderQuality::Medium);
  // The row sits in the page with the others, clear of them and of Back.
  const RectTransform& quality = *RectTransform::Of(Find(row));
  for (const char* other : {"FullscreenRow/Fullscreen", "Back"}) {
    // Corners 0 and 1 give the bottom and top of a widget. Two widgets are clear when one's bottom
    // is not below the other's top, so 100..140 and 140..180 pass, while 100..140 and 130..170
    // overlap.
    const auto a = quality.ScreenCorners(),
               b = RectTransform::Of(Find(std::string(Settings) + other))->ScreenCorners();
    EXPECT_TRUE(a[0].y >= b[1].y || b[0].y >= a[1].y)
        << other << " overlaps the quality row: " << a[0].y << ".." << a[1].y << " and " << b[0].y << ".."
        << b[1].y;
  }

  Restart();
  EXPECT_EQ(world->System<RenderSystem>().RequestedQuality(), RenderQuality::Medium) << "applied at start";
}

TEST_F(PauseMenuTest, AQualityTheCommandLineAskedForHoldsForTheRunWithoutBeingSaved) {
  // Saved and requested quality differ on purpose, so the checks can tell which one won and that
  // the saved one was not overwritten.
  prefs->SetInt(Constants::RenderQualityKey, static_cast<int>(RenderQuality::Low));
  // What the host does with --quality high before the scenes load.
  world->System<RenderSystem>().RequestQuality(RenderQuality::High);
  Start();
  EXPECT_EQ(world->System<RenderSystem>().RequestedQuality(), RenderQuality::High);
  EXPECT_EQ(menu->Settings().quality, RenderQuality::High);
  EXPECT_EQ(prefs->GetInt(Constants::RenderQualityKey, -1), static_cast<int>(RenderQuality::Low));
}

TEST_F(PauseMenuTest, QuitEndsTheRunAndTheLevelsMapOpensTheSettings) {
  Start();
  Find("LevelsMap/MainPanel").SetActive(true);
  Frames(1);
  Tap("LevelsMap/MainPanel/SettingsButton");
  ASSERT_EQ(menu->CurrentPage(), PauseMenu::Page::Settings);
  Tap(std::string(Settings) + "Back");
  EXPECT_EQ(menu->CurrentPage(), PauseMenu::Page::Closed) << "Back goes back to the map";
  Press(KeyCode::Escape);
  // Checked before the tap, so that the request seen afterwards must come from the Quit button and
  // not from opening the menu.
  EXPECT_FALSE(world->QuitRequested());
  Tap("PauseMenu/Overlay/PausePage/Quit");
  EXPECT_TRUE(world->QuitRequested());
}

}  // namespace
}  // namespace skyrend
