/*
 * Runs the radar menu, the wallet and the clouds together in the small economy scene. Load stores
 * the coins and builds the scene, so a saved radar level has to be in prefs before it. A purchase
 * takes coins, saves the level, closes the menu and starts an animated shot in the clouds: camera
 * up, labels out, offset changed, camera back, labels in. The tests follow that sequence by
 * advancing time, and also cover bad saved levels, refused purchases and invalid offsets.
 */
#include <gtest/gtest.h>

#include "EconomyScene.h"
#include "EconomyWorld.h"
#include "core/Constants.h"
#include "helicopter/Radar.h"
#include "helicopter/RadarMenu.h"
#include "helicopter/Wallet.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/content/MaterialAsset.h"
#include "platform/render/AssetMaterials.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/TextLabel.h"

namespace skyrend::testing {
namespace {

// The shipped radar: levels at offsets 40, 60, 85, 120 and 170, costing 80, 200, 450 and 900 past the first.
class RadarTest : public EconomyWorld {
 protected:
  void Load(int coins) {
    prefs->SetInt(Constants::WalletCoinsKey, coins);
    File(EconomyScenePath, EconomyScene());
    LoadScene(EconomyScenePath);
    Frames(1);
  }
  RadarMenu& Menu() { return Get<RadarMenu>("Overlay/RadarMenu"); }
  Radar& Clouds() { return Get<Radar>("Clouds"); }
  std::string Text(const char* path) {
    return Get<TextLabel>(std::string("Overlay/RadarMenu/") + path).Text();
  }
  Button& Buy() { return Get<Button>("Overlay/RadarMenu/Buy"); }
  // Goes through the button's pointer handling as a real click does, unlike raising Clicked, which
  // calls the subscribers directly.
  void ClickBuy() {
    PointerEventData data;
    Buy().OnPointerClick(data);
  }
  float Alpha() { return Get<CanvasGroup>("Clouds/WorldLabels").Alpha(); }
  int CameraPriority() { return Get<VirtualCamera>("Clouds/RadarCamera").Priority(); }
};

// One saved value and what the menu makes of it: `stored` is the raw number in prefs, `level` the
// zero-based index after it is kept inside the list.
struct SavedLevel {
  int stored;
  int level;
  const char* levelLine;
  const char* priceLine;
  bool buyable;
  float offset;
  int warnings;
};

class RadarSavedLevelTest : public RadarTest, public ::testing::WithParamInterface<SavedLevel> {};

TEST_P(RadarSavedLevelTest, StartsOnTheSavedLevelKeptInsideTheList) {
  const SavedLevel& c = GetParam();
  prefs->SetInt(Constants::RadarLevelKey, c.stored);
  // The capture has to exist before Load, because the warning comes while the scene starts.
  LogCapture log;
  Load(0);
  EXPECT_EQ(Menu().CurrentLevel(), c.level);
  EXPECT_EQ(Text("Level"), c.levelLine);
  EXPECT_EQ(Text("Price"), c.priceLine);
  EXPECT_EQ(Buy().Interactable(), c.buyable);
  EXPECT_EQ(Clouds().TargetOffset(), c.offset);
  int warnings = 0;
  // Only warnings that name the field count, so unrelated ones cannot disturb the number.
  for (const auto& line : log.Lines())
    if (line.level == LogLevel::Warning && line.text.find("_radarLevel") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, c.warnings);
  // Hidden until its zone opens it.
  EXPECT_FALSE(Find("Overlay/RadarMenu").ActiveSelf());
}

// Labels count from one, so level 3 reads as 4 to 5. With five levels the last index is 4: a
// stored 9 becomes 4 and -3 becomes 0, each with one warning, while values on the edge give none.
INSTANTIATE_TEST_SUITE_P(
    Levels, RadarSavedLevelTest,
    ::testing::Values(SavedLevel{0, 0, "Level 1  \u25BA Level 2", "80 <sprite=0>", true, 40, 0},
                      SavedLevel{3, 3, "Level 4  \u25BA Level 5", "900 <sprite=0>", true, 120, 0},
                      SavedLevel{4, 4, "Max level", "", false, 170, 0},
                      SavedLevel{9, 4, "Max level", "", false, 170, 1},
                      SavedLevel{-3, 0, "Level 1  \u25BA Level 2", "80 <sprite=0>", true, 40, 1}));

TEST_F(RadarTest, APurchaseWithoutEnoughCoinsStillClosesTheMenu) {
  // One coin short of the 80 that the second level costs.
  Load(79);
  int upgraded = 0;
  Menu().Upgraded.Subscribe(this, [&] { ++upgraded; });
  Menu().Activate();
  ClickBuy();
  EXPECT_EQ(Menu().CurrentLevel(), 0);
  EXPECT_EQ(upgraded, 0);
  EXPECT_FALSE(prefs->HasKey(Constants::RadarLevelKey));
  EXPECT_EQ(Get<Wallet>("Overlay/WalletCounter").Value(), 79);
  EXPECT_FALSE(Find("Overlay/RadarMenu").ActiveSelf());
  EXPECT_EQ(CameraPriority(), 0);
  EXPECT_EQ(sound.Plays(Sound::UpgradeBought), 0);
  EXPECT_EQ(sound.Plays(Sound::CoinSpend), 0);
}

TEST_F(RadarTest, ABoughtLevelPlaysTheCameraShotAndOpensTheClouds) {
  // After paying 80 of these 100 coins, 20 must remain.
  Load(100);
  Seconds(10);  // the clouds settle on the first level
  ASSERT_NEAR(Clouds().CurrentOffset(), 40, 1e-3f);
  int upgraded = 0;
  Menu().Upgraded.Subscribe(this, [&] { ++upgraded; });
  Menu().Activate();
  ClickBuy();
  EXPECT_EQ(upgraded, 1);
  EXPECT_EQ(Menu().CurrentLevel(), 1);
  EXPECT_EQ(prefs->GetInt(Constants::RadarLevelKey, -1), 1);
  EXPECT_EQ(Get<Wallet>("Overlay/WalletCounter").Value(), 20);
  EXPECT_FALSE(Find("Overlay/RadarMenu").ActiveSelf());
  EXPECT_EQ(sound.Plays(Sound::UpgradeBought), 1);
  EXPECT_EQ(sound.Plays(Sound::CoinSpend), 1);
  // The animation camera takes over at once; the labels fade out over 1 s before the clouds move.
  EXPECT_EQ(CameraPriority(), Radar::AnimationCameraPriority);
  Seconds(0.5f);
  EXPECT_GT(Alpha(), 0.0f);
  EXPECT_LT(Alpha(), 1.0f);
  // The new level is already saved, yet the clouds keep their old target until the labels have
  // faded.
  EXPECT_EQ(Clouds().TargetOffset(), 40);
  // Now 1.1 seconds after the purchase, just past the fade, so the target has changed and the
  // clouds have begun to move.
  Seconds(0.6f);
  EXPECT_EQ(Alpha(), 0.0f);
  EXPECT_EQ(Clouds().TargetOffset(), 60);
  EXPECT_GT(Clouds().CurrentOffset(), 40);
  // 1.5 s later the camera hands back and the labels come back over 1 s.
  Seconds(1.3f);
  EXPECT_EQ(CameraPriority(), Radar::AnimationCameraPriority);
  Seconds(0.3f);
  EXPECT_EQ(CameraPriority(), 0);
  // At 3.8 seconds the second fade, which began at about 2.5 and lasts one second, is over.
  Seconds(1.1f);
  EXPECT_EQ(Alpha(), 1.0f);
  // Reopened, the menu offers the next level.
  Menu().Activate();
  EXPECT_EQ(Text("Level"), "Level 2  \u25BA Level 3");
  EXPECT_EQ(Text("Price"), "200 <sprite=0>");
}

// Its button is off at the top level; a click raised past that buys nothing and reads nothing past the list.
TEST_F(RadarTest, AClickAtTheTopLevelBuysNothing) {
  // Index 4 is the last level, so there is no next price or offset to look up, however many coins
  // there are.
  prefs->SetInt(Constants::RadarLevelKey, 4);
  Load(5000);
  Menu().Activate();
  // Raised directly, because the button is not interactable at this level and the handler has to
  // hold by itself.
  Buy().Clicked.Raise();
  EXPECT_EQ(Menu().CurrentLevel(), 4);
  EXPECT_EQ(Get<Wallet>("Overlay/WalletCounter").Value(), 5000);
  EXPECT_FALSE(Find("Overlay/RadarMenu").ActiveSelf());
}

TEST_F(RadarTest, TheCloudsOpenFromZeroTowardsTheLevelsOffset) {
  Load(0);
  // This is the shared material the clouds draw with, so the value Radar writes can be read back
  // from it.
  auto& material = *AssetMaterials::Shared(Asset<MaterialAsset>("assets/materials/world/Clouds.asset.json"));
  float previous = 0;
  // Over these first frames the offset must grow each time and stay below 40, with the material
  // and the collider following it in the same frame.
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    const float offset = Clouds().CurrentOffset();
    EXPECT_GT(offset, previous);
    EXPECT_LT(offset, 40);
    EXPECT_EQ(material.GetFloat(Constants::Offset), offset);
    EXPECT_FLOAT_EQ(Find("Clouds/CloudsCollider").LocalScale().x, offset / Radar::ColliderScaleOffset);
    previous = offset;
  }
}

TEST_F(RadarTest, AnOffsetOfZeroOrLessIsRefused) {
  Load(0);
  for (float offset : {0.0f, -5.0f}) {
    SCOPED_TRACE(offset);
    // Both ways of setting the offset are tried, since the animated one would otherwise fail only
    // later, during the shot.
    for (bool animated : {false, true}) {
      try {
        Clouds().SetOffset(offset, animated);
        ADD_FAILURE() << "no error";
      } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "newOffset");
      }
    }
  }
  // The check comes before any change: the old target stands and the animated call has not raised
  // the camera.
  EXPECT_EQ(Clouds().TargetOffset(), 40);
  EXPECT_EQ(CameraPriority(), 0);
}

}  // namespace
}  // namespace skyrend::testing
