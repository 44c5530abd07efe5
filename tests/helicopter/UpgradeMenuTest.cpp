/*
 * Exercises the upgrade menu with its wallet, saved levels and zone in the small economy scene.
 * Load stores the health level and the coins first, then builds the scene, which starts from them.
 * Activating the menu fills in the labels and decides which buttons can be used; a purchase must
 * reach the wallet, prefs, the modifiers asset, the labels, sound and analytics together. The
 * health track stands for the others.
 */
#include <gtest/gtest.h>

#include "EconomyScene.h"
#include "EconomyWorld.h"
#include "core/Constants.h"
#include "helicopter/HelicopterModifiers.h"
#include "helicopter/MenuZone.h"
#include "helicopter/UpgradeMenu.h"
#include "helicopter/Wallet.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/TextLabel.h"

namespace skyrend::testing {
namespace {

// The shipped health track costs 50, 120, 250, 450 and 750.
class UpgradeMenuTest : public EconomyWorld {
 protected:
  void Load(int healthLevel, int coins) {
    prefs->SetInt(Constants::HealthLevelKey, healthLevel);
    prefs->SetInt(Constants::WalletCoinsKey, coins);
    File(EconomyScenePath, EconomyScene());
    LoadScene(EconomyScenePath);
    Frames(1);
  }
  SceneObject& Menu() { return Find("Overlay/UpgradeMenu"); }
  std::string Text(const std::string& path) { return Get<TextLabel>("Overlay/UpgradeMenu/" + path).Text(); }
  Button& Buy(const std::string& track) { return Get<Button>("Overlay/UpgradeMenu/" + track + "/Buy"); }
  void Click(Button& button) {
    PointerEventData data;
    button.OnPointerClick(data);
  }
};

// A saved health level and balance with the labels they lead to. `level` counts from zero, the
// labels from one.
struct TrackCase {
  int level;
  int coins;
  const char* levelLabel;
  const char* priceLabel;
  bool buyable;
};

class UpgradeMenuLabelTest : public UpgradeMenuTest, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(UpgradeMenuLabelTest, ShowsTheNextStepItsPriceAndWhetherItCanBeBought) {
  const TrackCase& c = GetParam();
  Load(c.level, c.coins);
  // The labels are read only after the menu has been opened.
  Get<UpgradeMenu>("Overlay/UpgradeMenu").Activate();
  EXPECT_EQ(Text("Health/Level"), c.levelLabel);
  EXPECT_EQ(Text("Health/Price"), c.priceLabel);
  EXPECT_EQ(Buy("Health").Interactable(), c.buyable);
  // The other tracks are at level 0.
  EXPECT_EQ(Text("Cargo/Level"), "lvl 1 \u25BA lvl 2");
}

// Exactly 50 coins are enough for the first step. At level 2 the price is the third entry, 250, so
// 200 coins show it but leave the button off. Level 5 is past the last price, so no balance makes
// it buyable.
INSTANTIATE_TEST_SUITE_P(Health, UpgradeMenuLabelTest,
                         ::testing::Values(TrackCase{0, 50, "lvl 1 \u25BA lvl 2", "50 <sprite=0>", true},
                                           TrackCase{2, 200, "lvl 3 \u25BA lvl 4", "250 <sprite=0>", false},
                                           TrackCase{5, 1000, "lvl 6", "Max", false}));

TEST_F(UpgradeMenuTest, BuyingTheLastStepWithExactlyItsPrice) {
  // Level 4 is the last one with a price, 750, so the purchase ends at both the top level and an
  // empty wallet.
  Load(4, 750);
  auto& menu = Get<UpgradeMenu>("Overlay/UpgradeMenu");
  menu.Activate();
  ASSERT_EQ(Text("Health/Level"), "lvl 5 \u25BA lvl 6");
  ASSERT_TRUE(Buy("Health").Interactable());
  // Drops what was logged while loading and opening, so only the purchase's own events are
  // searched below.
  analytics.Clear();

  Click(Buy("Health"));
  EXPECT_EQ(Get<Wallet>("Overlay/WalletCounter").Value(), 0);
  EXPECT_EQ(prefs->GetInt(Constants::HealthLevelKey, -1), 5);
  // The level is saved and also set on the shared modifiers asset, so it applies without loading
  // the scene again.
  EXPECT_EQ(Asset<HelicopterModifiers>("assets/HelicopterModifiers.asset.json").HealthLevel(), 5);
  EXPECT_EQ(Text("Health/Level"), "lvl 6");
  EXPECT_EQ(Text("Health/Price"), "Max");
  EXPECT_FALSE(Buy("Health").Interactable());
  // Nothing else is affordable now.
  EXPECT_FALSE(Buy("Speed").Interactable());
  // The menu stays open after a purchase, so its labels and buttons have to be refreshed in place.
  EXPECT_TRUE(Menu().ActiveSelf());
  EXPECT_EQ(sound.Plays(Sound::UpgradeBought), 1);
  EXPECT_EQ(sound.Plays(Sound::CoinSpend), 1);
  // Without this flag the loop would pass even if no spending event had been sent.
  bool spent = false;
  for (const std::string& line : analytics.Transcript())
    if (line.find("event soft_spent") == 0) {
      spent = true;
      EXPECT_NE(line.find("name=\"Health\" amount=750"), std::string::npos) << line;
    }
  EXPECT_TRUE(spent);
}

TEST_F(UpgradeMenuTest, ItsZoneOpensItOnceAndTheCloseButtonHidesIt) {
  Load(0, 0);
  auto& zone = Get<MenuZone>("Zones/UpgradeZone");
  EXPECT_FALSE(Menu().ActiveSelf());
  zone.Enter();
  // Entries are not counted: after two of them a single exit closes the menu.
  zone.Enter();
  EXPECT_TRUE(Menu().ActiveSelf());
  zone.Exit();
  EXPECT_FALSE(Menu().ActiveSelf());
  // An exit with nothing open must leave the zone able to open the menu again.
  zone.Exit();
  zone.Enter();
  // Closes the menu while the zone is still entered, so hiding it does not depend on an exit.
  Click(Get<Button>("Overlay/UpgradeMenu/Close"));
  EXPECT_FALSE(Menu().ActiveSelf());
}

}  // namespace
}  // namespace skyrend::testing
