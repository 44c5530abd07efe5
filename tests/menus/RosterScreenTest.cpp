// From the first level to the roster and back: buying a kind costs its price and nothing else of the
// level's progress changes.
#include <gtest/gtest.h>

#include "core/Constants.h"
#include "helicopter/EconomyWorld.h"
#include "helicopter/Wallet.h"
#include "menus/Carousel.h"
#include "menus/RosterMenu.h"
#include "menus/RosterScreen.h"
#include "monsters/EnemyAI.h"
#include "monsters/MonsterInformation.h"
#include "platform/Log.h"
#include "platform/camera/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/TextLabel.h"

namespace skyrend::testing {
namespace {

class RosterScreenTest : public EconomyWorld {
 protected:
  // Hands a single click straight to the button's handler, so no screen position or hit test has a
  // say in it.
  void Click(const std::string& path) {
    PointerEventData data;
    data.clickCount = 1;
    Get<Button>(path).OnPointerClick(data);
  }
  // A null scene means the roster has been unloaded, which the tests allow two frames for after
  // closing.
  bool RosterLoaded() { return world->FindSceneByPath("scenes/Roster.scene.json") != nullptr; }
};

TEST_F(RosterScreenTest, BuyingAKindFromALevelCostsItsPriceAndKeepsTheLevelsProgress) {
  prefs->SetInt(Constants::WalletCoinsKey, 700);
  prefs->SetInt(Constants::CargoKey, 3);
  prefs->SetInt(Constants::CurrentTaskIndexKey, 2);
  LoadScene("scenes/levels/Level01.scene.json");
  Frames(2);
  Wallet& wallet = Get<Wallet>("LevelHud/SafeArea/WalletCounter");
  // Both values are read back once the level has run, not assumed to be 3 and 2, so a change made
  // by the level's own start is not blamed on the purchase.
  const int cargo = prefs->GetInt(Constants::CargoKey, -1);
  const int task = prefs->GetInt(Constants::CurrentTaskIndexKey, -1);
  Camera* levelCamera = Camera::Main(*world);
  ASSERT_NE(levelCamera, nullptr);

  RosterScreen& screen = Get<RosterScreen>("RosterScreen");
  screen.Open();
  ASSERT_TRUE(screen.IsOpen());
  EXPECT_NE(Camera::Main(*world), levelCamera);
  Frames(1);
  Get<Carousel>("RosterCanvas/Carousel").SetIndex(1);  // the Thrower, 250
  Seconds(2.0f);                                       // past the greeting
  Click("RosterCanvas/MainButton");
  Seconds(6.0f);
  EXPECT_TRUE(Asset<models::MonsterInformation>("assets/monsters/Thrower.asset.json").IsUnlocked());

  // "Play" on the bought kind goes back to the level.
  Click("RosterCanvas/MainButton");
  // The screen counts as closed as soon as the click returns; the scene and the camera are looked
  // at two frames later.
  EXPECT_FALSE(screen.IsOpen());
  Frames(2);
  EXPECT_FALSE(RosterLoaded());
  EXPECT_EQ(Camera::Main(*world), levelCamera);

  // 700 less the Thrower's 250 is 450, in the level's live wallet and in the saved value alike.
  // The wallet reference dates from before the roster opened, so the level has to stay loaded
  // underneath.
  EXPECT_EQ(wallet.Value(), 450);
  EXPECT_EQ(prefs->GetInt(Constants::WalletCoinsKey, -1), 450);
  EXPECT_EQ(prefs->GetInt(Constants::CargoKey, -1), cargo);
  EXPECT_EQ(prefs->GetInt(Constants::CurrentTaskIndexKey, -1), task);
  Seconds(2.0f);
  EXPECT_EQ(Get<TextLabel>("LevelHud/SafeArea/WalletCounter/Text").Text(), "450");
}

TEST_F(RosterScreenTest, AReportedLevelResultIsShownOnceWhenTheRosterOpens) {
  LoadScene("scenes/levels/Level01.scene.json");
  Frames(1);
  RosterScreen& screen = Get<RosterScreen>("RosterScreen");
  struct Step {
    bool report;
    bool won;
    bool shown;
  };
  // The rounds share one screen and their order matters: the unreported second round follows a
  // reported loss, so the panel would show again if the first result had been kept.
  for (const Step& s : {Step{true, false, true}, Step{false, false, false}, Step{true, true, true}}) {
    if (s.report) screen.ReportLevelResult(s.won);
    screen.Open();
    Frames(1);
    // Looked up anew in each round, since closing unloads the roster and the panel of the round
    // before goes with it.
    SceneObject& panel = Find("RosterCanvas/WinnerPanel");
    Seconds(1.0f);
    EXPECT_EQ(panel.GetComponent<CanvasGroup>()->Alpha() > 0.5f, s.shown);
    if (s.shown) {
      EXPECT_EQ(Find("RosterCanvas/WinnerPanel/Win").ActiveSelf(), s.won);
    }
    screen.Close();
    Frames(2);
    ASSERT_FALSE(RosterLoaded());
  }
}

TEST_F(RosterScreenTest, OpeningTheRosterPrintsNothingAndItsMonstersDoNotPatrol) {
  LoadScene("scenes/levels/Level01.scene.json");
  Frames(2);
  // Capture starts after the level's first two frames, so only lines printed from the opening
  // onwards count.
  LogCapture log;
  Get<RosterScreen>("RosterScreen").Open();
  Seconds(1.0f);
  for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
  // Counting the monsters keeps the loop from passing because it found none.
  int shown = 0;
  for (SceneObject* o : world->FindSceneByPath("scenes/Roster.scene.json")->RootObjects())
    for (EnemyAI* ai : o->GetComponentsInChildren<EnemyAI>()) {
      ++shown;
      EXPECT_FALSE(ai->Enabled()) << ai->Owner().Name();
    }
  EXPECT_GT(shown, 0) << "the walker and the thrower are on the ring";
}

}  // namespace
}  // namespace skyrend::testing
