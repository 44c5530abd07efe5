// The first level's economy as it is wired in its scene: the counter on the HUD, the zones that sell into it
// and open the menus, and the cloud cover the radar menu drives.
#include <gtest/gtest.h>

#include "EconomyWorld.h"
#include "core/Constants.h"
#include "helicopter/MarketZone.h"
#include "helicopter/MenuZone.h"
#include "helicopter/Radar.h"
#include "helicopter/RadarMenu.h"
#include "helicopter/UpgradeMenu.h"
#include "helicopter/Wallet.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace skyrend::testing {
namespace {

class LevelEconomyTest : public EconomyWorld {
 protected:
  // Saved values have to be in prefs before this call, since the wallet shows its stored balance
  // once the scene is up.
  void Load() {
    LoadScene("scenes/levels/Level01.scene.json");
    Frames(1);
  }
  std::string Counter() { return Get<TextLabel>("LevelHud/SafeArea/WalletCounter/Text").Text(); }
};

TEST_F(LevelEconomyTest, TheHudCounterShowsTheSavedBalanceAndTheMarketPaysIntoIt) {
  prefs->SetInt(Constants::WalletCoinsKey, 120);
  Load();
  EXPECT_EQ(Counter(), "120");
  // Two units raise the balance from 120 to 140, which is 10 coins each.
  Get<MarketZone>("Zones/MarketZone").Sell(2);
  EXPECT_EQ(Get<Wallet>("LevelHud/SafeArea/WalletCounter").Value(), 140);
  // The wallet's value is checked right after the sale, but the label and the stored balance only
  // after this wait.
  Seconds(2.0f);
  EXPECT_EQ(Counter(), "140");
  EXPECT_EQ(prefs->GetInt(Constants::WalletCoinsKey, -1), 140);
}

TEST_F(LevelEconomyTest, TheMenusWaitHiddenUntilTheirZonesOpenThem) {
  Load();
  struct Case {
    const char* zone;
    const char* menu;
  };
  const Case cases[] = {{"Zones/UpgradeZone", "LevelHud/SafeArea/UpgradeMenu"},
                        {"Zones/RadarZone", "LevelHud/SafeArea/RadarMenu"}};
  // Both menus are checked before any zone is entered, because the next loop opens and closes them
  // in turn.
  for (const Case& c : cases) EXPECT_FALSE(Find(c.menu).ActiveSelf()) << c.menu;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    MenuZone& zone = Get<MenuZone>(c.zone);
    zone.Enter();
    EXPECT_TRUE(Find(c.menu).ActiveSelf());
    zone.Exit();
    EXPECT_FALSE(Find(c.menu).ActiveSelf());
  }
}

TEST_F(LevelEconomyTest, ARadarBoughtInTheLevelOpensItsClouds) {
  prefs->SetInt(Constants::WalletCoinsKey, 100);
  Load();
  // The clouds open gradually, so they need time to settle on the first level's 40 before the
  // purchase can be told apart from that movement.
  Seconds(10.0f);
  Radar& clouds = Get<Radar>("Clouds");
  ASSERT_NEAR(clouds.CurrentOffset(), 40, 1e-3f);
  Get<MenuZone>("Zones/RadarZone").Enter();
  // The level costs 80, which leaves 20 of the 100 coins.
  Get<Button>("LevelHud/SafeArea/RadarMenu/Buy").Clicked.Raise();
  EXPECT_EQ(Get<RadarMenu>("LevelHud/SafeArea/RadarMenu").CurrentLevel(), 1);
  EXPECT_EQ(Get<Wallet>("LevelHud/SafeArea/WalletCounter").Value(), 20);
  // Long enough for the camera shot that delays the clouds and for their approach to 60.
  Seconds(10.0f);
  EXPECT_NEAR(clouds.CurrentOffset(), 60, 1e-3f);
}

}  // namespace
}  // namespace skyrend::testing
