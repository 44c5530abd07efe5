// What the game says over the shipped first level: the shot-down countdown, the level-complete moment and
// a fresh game's first-minute hints, each until the player has done what it asks.
#include <gtest/gtest.h>

#include "core/AnalyticsExtensions.h"
#include "core/Constants.h"
#include "core/GameStatics.h"
#include "helicopter/EconomyWorld.h"
#include "helicopter/Helicopter.h"
#include "helicopter/UpgradeMenu.h"
#include "levels/HudMessages.h"
#include "levels/Level.h"
#include "levels/LevelButton.h"
#include "levels/LevelsMenu.h"
#include "monsters/Monster.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLabel.h"

namespace skyrend {
namespace {

// Drives the messages over the first level by raising the game's own events or dealing damage,
// then reads back the hint text, the panels' active state, the saved hint bits and the sound
// count. Start loads the menu scene and fetches the messages object and the current level, so it
// has to come before anything that uses either. Steps are followed by a few frames because the
// messages catch up as the world runs. Saved preferences outlive a restart within a test, which
// lets one check what a returning player sees.
class HudMessagesTest : public testing::EconomyWorld {
 protected:
  void Start() {
    LoadScene("scenes/Menu.scene.json");
    Seconds(1.5f);
    messages = world->FindObjectOfType<HudMessages>();
    ASSERT_NE(messages, nullptr);
    level = world->FindObjectOfType<LevelsMenu>()->CurrentLevel();
    ASSERT_NE(level, nullptr);
    Frames(1);
  }
  // Tears the world down and builds a new one, as if the game had been closed and opened again,
  // but leaves prefs alone. The old messages and level pointers are dead from the reset until
  // Start finds new ones, and so is any other pointer a test took from the old world. A zero
  // screen size keeps the default.
  void Restart(glm::ivec2 screen = {0, 0}) {
    content.reset();
    world.reset();
    GameStatics::Reset();
    NewWorld();
    if (screen.x > 0) world->System<Screen>().SetSize(screen.x, screen.y);
    Start();
  }
  // Skips monsters with Dummy in their name, and gives null when no other is alive, so callers
  // check the result.
  Monster* AnyLivingMonster() {
    for (Monster* m : world->FindObjectsOfType<Monster>())
      if (m->IsAlive() && m->Owner().Name().find("Dummy") == std::string::npos) return m;
    return nullptr;
  }
  HudMessages* messages = nullptr;
  Level* level = nullptr;
};

TEST_F(HudMessagesTest, AFreshGameHintsAtEachStepUntilThePlayerHasDoneItOnce) {
  Start();
  EXPECT_EQ(messages->ShownHint(), "Drag the stick to fly (or use WASD)");
  // Not over a menu the player is reading.
  Find("LevelHud/SafeArea/UpgradeMenu").SetActive(true);
  Frames(1);
  EXPECT_EQ(messages->ShownHint(), "");
  Find("LevelHud/SafeArea/UpgradeMenu").SetActive(false);
  Frames(1);
  EXPECT_EQ(messages->ShownHint(), "Drag the stick to fly (or use WASD)");
  // The key is held for a whole second so that the helicopter really flies, which is what
  // completes the first hint.
  world->System<InputSystem>().KeyDown(KeyCode::W);
  Seconds(1.0f);
  world->System<InputSystem>().KeyUp(KeyCode::W);
  Frames(2);
  EXPECT_EQ(messages->ShownHint(), "Stop over a monster: the helicopter fires by itself");
  Monster* monster = AnyLivingMonster();
  ASSERT_NE(monster, nullptr);
  monster->TakeDamage(1e6f, DamageSource::Player);
  Frames(2);
  EXPECT_EQ(messages->ShownHint(), "Fly over the boxes a monster drops");
  Helicopter& player = *level->Player();
  // Raising the event stands in for flying over a box; the hints follow the event's cause, so no
  // real cargo is needed.
  player.CargoChanged.Raise(1, CauseType::Pickup);
  Frames(1);
  EXPECT_EQ(messages->ShownHint(), "Sell your boxes at the market");
  EXPECT_TRUE(Find("Messages/Hint").ActiveSelf());
  player.CargoChanged.Raise(-1, CauseType::Sell);
  Frames(1);
  EXPECT_EQ(messages->ShownHint(), "");
  EXPECT_FALSE(Find("Messages/Hint").ActiveSelf());
  EXPECT_EQ(prefs->GetInt(Constants::HintsShownKey, 0), HudMessages::AllHints);
}

TEST_F(HudMessagesTest, HintsLastTheFirstMinuteAndWhatWasDoneStaysDoneAfterARestart) {
  Start();
  level->Player()->CargoChanged.Raise(1, CauseType::Pickup);
  // Read with no frame in between: the step is saved as the event is raised. Only the Collect bit
  // is set, so steps can be done out of order without marking the earlier ones.
  EXPECT_EQ(prefs->GetInt(Constants::HintsShownKey, 0), HudMessages::Collect);
  Seconds(61.0f);
  EXPECT_EQ(messages->ShownHint(), "") << "past the first minute";
  // Hovering a minute, the helicopter may well have shot at something by itself meanwhile.
  const int done = prefs->GetInt(Constants::HintsShownKey, 0);
  EXPECT_EQ(done, messages->HintsDone());
  Restart();
  EXPECT_EQ(messages->HintsDone(), done);
  EXPECT_NE(done & HudMessages::Collect, 0);
}

TEST_F(HudMessagesTest, AGameSavedBeforeHintsExistedShowsNone) {
  // Has to be written before Start, so that the game loads with coins saved but no record of
  // hints.
  prefs->SetInt(Constants::WalletCoinsKey, 40);
  Start();
  EXPECT_EQ(messages->ShownHint(), "");
}

TEST_F(HudMessagesTest, AShotDownHelicopterSaysSoAndCountsDownToItsReturn) {
  Start();
  SceneObject& panel = Find("Messages/ShotDown");
  EXPECT_FALSE(panel.ActiveSelf());
  level->Player()->TakeDamage(1e6f);
  Frames(2);
  ASSERT_TRUE(panel.ActiveSelf());
  // Just after the hit nearly two seconds remain, shown as 2. After 1.1 s more about 0.9 s is
  // left, shown as 1, so the number is not rounded down. One more second passes the end of the
  // wait.
  EXPECT_EQ(Get<TextLabel>("Messages/ShotDown/Countdown").Text(), "Back in 2 s");
  EXPECT_EQ(messages->ShownHint(), "") << "no hint over the message";
  Seconds(1.1f);
  EXPECT_EQ(Get<TextLabel>("Messages/ShotDown/Countdown").Text(), "Back in 1 s");
  Seconds(1.0f);
  EXPECT_FALSE(panel.ActiveSelf());
  EXPECT_TRUE(level->Player()->IsAlive());
}

TEST_F(HudMessagesTest, TheLevelsCompletionIsCelebratedWithABannerAndAFanfare) {
  Start();
  SceneObject& banner = Find("Messages/LevelComplete");
  EXPECT_FALSE(banner.ActiveSelf());
  // Counted beforehand so that the check is on the increase alone, whatever has played before.
  const int fanfares = sound.Plays(Sound::LevelComplete);
  level->Completed.Raise();
  Frames(1);
  EXPECT_TRUE(banner.ActiveSelf());
  EXPECT_EQ(sound.Plays(Sound::LevelComplete), fanfares + 1);
  Seconds(4.0f);
  EXPECT_FALSE(banner.ActiveSelf()) << "the banner makes way after a few seconds";
}

TEST_F(HudMessagesTest, TheBannerKeepsOffTheButtonsOfAnOpenMenuOnEveryScreen) {
  const glm::ivec2 screens[] = {{405, 720}, {1280, 720}, {2560, 1080}};
  for (glm::ivec2 size : screens) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    Restart(size);
    UpgradeMenu& menu = *world->FindObjectOfType<UpgradeMenu>(true);
    menu.Activate();
    Seconds(1.0f);
    level->Completed.Raise();
    Frames(2);
    ASSERT_TRUE(Find("Messages/LevelComplete").ActiveSelf());
    // Takes the smallest and largest x and y over the four corners, so the result does not depend
    // on the order in which they come. Here y grows upwards.
    const auto box = [](const RectTransform& rt) {
      const auto c = rt.ScreenCorners();
      return std::pair(glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3])),
                       glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3])));
    };
    const auto [min, max] = box(*RectTransform::Of(Find("Messages/LevelComplete")));
    EXPECT_GE(min.y, 0.0f);
    EXPECT_LE(max.y, static_cast<float>(size.y) + 0.5f);
    int buttons = 0;
    for (const Button* b : menu.Owner().GetComponentsInChildren<Button>()) {
      ++buttons;
      const auto [bmin, bmax] = box(*RectTransform::Of(b->Owner()));
      // Two boxes cover each other only if they overlap on both axes. The comparisons are strict,
      // so a banner that just touches a button's edge passes.
      EXPECT_FALSE(min.x < bmax.x && bmin.x < max.x && min.y < bmax.y && bmin.y < max.y)
          << "the banner covers the menu's " << b->Owner().Name();
    }
    // Guards against the loop above passing because it found few or no buttons.
    EXPECT_GT(buttons, 4);
    // With the menu closed it comes back to the middle.
    menu.Deactivate();
    Seconds(0.6f);
    // The banner sat higher while the menu was open, so once it is closed its top edge must be
    // more than a pixel below the earlier one.
    EXPECT_LT(box(*RectTransform::Of(Find("Messages/LevelComplete"))).second.y, max.y - 1.0f);
  }
}

TEST_F(HudMessagesTest, TheBannerAndTheShotDownMessageStayWithTheLevelTheyCameFrom) {
  Start();
  level->Completed.Raise();
  level->Player()->TakeDamage(1e6f);
  Frames(2);
  ASSERT_TRUE(Find("Messages/LevelComplete").ActiveSelf());
  ASSERT_TRUE(Find("Messages/ShotDown").ActiveSelf());
  // The player taps the next level at once.
  LevelsMenu& map = *world->FindObjectOfType<LevelsMenu>();
  LevelButton& next = Get<LevelButton>("LevelsMap/MainPanel/Level2");
  next.Clicked.Raise(next.Scene());
  // The switch takes several frames, during which both levels or neither may be loaded. It counts
  // as finished only when the map has a current level, the second scene is present and the first
  // is gone; the loop below allows 300 frames for that.
  const auto moved = [&] {
    return map.CurrentLevel() && world->FindSceneByPath("scenes/levels/Level02.scene.json") &&
           !world->FindSceneByPath("scenes/levels/Level01.scene.json");
  };
  for (int i = 0; i < 300 && !moved(); ++i) Frames(1);
  ASSERT_TRUE(moved());
  // Gives the messages one frame to notice that the level has changed.
  Frames(1);
  EXPECT_FALSE(Find("Messages/LevelComplete").ActiveSelf()) << "the next level is not complete";
  EXPECT_FALSE(Find("Messages/ShotDown").ActiveSelf());
}

}  // namespace
}  // namespace skyrend
