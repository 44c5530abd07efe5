// The main button: what it shows for a kind, whether the balance lets it buy, and the purchase: paid and
// saved at once, celebrated until the monster's animation is over.
#include <gtest/gtest.h>
#include "helicopter/CrashAtEveryWrite.h"
#include "platform/prefs/TempDirectory.h"

#include "RosterWorld.h"
#include "menus/MonsterMenuView.h"
#include "monsters/Monster.h"
#include "monsters/MonsterInformation.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace skyrend::testing {
namespace {

using models::MonsterInformation;

class MainButtonTest : public RosterWorld {
 protected:
  // Reads the store and not the button, so it tells what a later start would find. A missing key
  // reads as 0, which is locked.
  bool Saved(const char* kind) {
    return prefs->GetInt(Asset<MonsterInformation>(kind).InternalID() + Constants::MonsterUnlockedKeySuffix,
                         0) != 0;
  }
  // The size of the burst behind the button: GrownSize while a purchase is celebrated, zero once
  // it is over.
  glm::vec2 RootSize() { return RectTransform::Of(Object("Burst"))->SizeDelta(); }
  // Compares with a tolerance, as the colours are the result of a blend and of fractions such as
  // 235 / 255.
  static void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
  }
  std::string UnlockText() { return Get<TextLabel>("RosterCanvas/MainButton/Unlock").Text(); }
};

struct PriceCase {
  const char* authored;
  const char* thrower;  // costs 250
  const char* boat;     // costs 600
};

// A small scene with a main button whose price template the case gives.
class PriceTemplateTest : public MainButtonTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(PriceTemplateTest, ThePriceTakesThePlaceOfEveryPlaceholder) {
  const PriceCase& c = GetParam();
  // The label's authored text is the template, so it has to be in the scene before the button
  // loads. It is pasted into the JSON as it stands, so a case must not contain quotes or
  // backslashes. References such as "#wallet:Wallet" name an object's id and the component wanted
  // on it.
  File("scenes/PriceTest.scene.json", std::string(R"({"objects": [
    {"id": "wallet", "name": "Wallet", "components": [{"type": "Wallet"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
      {"id": "root", "name": "Root", "components": [{"type": "RectTransform"}]},
      {"name": "Button", "components": [
        {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
        {"type": "MainButton", "fields": {"_wallet": "#wallet:Wallet", "_rootTransform": "#root:RectTransform",
          "_playText": "#play:TextLabel", "_unlockText": "#unlock:TextLabel"}}], "children": [
        {"id": "play", "name": "Play", "components": [{"type": "TextLabel", "fields": {"text": "Play"}}]},
        {"id": "unlock", "name": "Unlock", "components": [{"type": "TextLabel", "fields": {"text": ")") +
                                          c.authored + R"("}}]}]}]}]})");
  LoadScene("scenes/PriceTest.scene.json");
  MainButton& button = Get<MainButton>("Canvas/Button");
  button.ChangeInformation(&Asset<MonsterInformation>(Thrower));
  EXPECT_EQ(Get<TextLabel>("Canvas/Button/Unlock").Text(), c.thrower);
  // Filled in from the template again, not from the text shown before.
  button.ChangeInformation(&Asset<MonsterInformation>(Boat));
  EXPECT_EQ(Get<TextLabel>("Canvas/Button/Unlock").Text(), c.boat);
}

// Only the exact sequence "${}" is replaced, each time it occurs. A template without it is shown
// unchanged, as are the lookalikes "$ {}" and "${" in the last case.
INSTANTIATE_TEST_SUITE_P(Templates, PriceTemplateTest,
                         ::testing::Values(PriceCase{"Unlock ${}", "Unlock 250", "Unlock 600"},
                                           PriceCase{"${} or ${}!", "250 or 250!", "600 or 600!"},
                                           PriceCase{"Buy it", "Buy it", "Buy it"},
                                           PriceCase{"$ {} ${", "$ {} ${", "$ {} ${"}));

TEST_F(MainButtonTest, ShowsPlayForAnUnlockedKindAndThePriceForALockedOne) {
  Open(300);
  Frames(1);
  SceneObject& play = Object("MainButton/Play");
  SceneObject& unlock = Object("MainButton/Unlock");
  EXPECT_TRUE(play.ActiveSelf());
  EXPECT_FALSE(unlock.ActiveSelf());
  Seconds(1.0f);
  // Selecting a slot reaches the button through the ring. The labels switch within this call,
  // while the colour needs the second that follows.
  Ring().SetIndex(1);
  EXPECT_FALSE(play.ActiveSelf());
  EXPECT_TRUE(unlock.ActiveSelf());
  // The shipped template carries markup around the placeholder, which has to survive the
  // replacement.
  EXPECT_EQ(UnlockText(), "<b>Unlock 250 <sprite=0></b>");
  // The colour blends towards yellow for a locked kind, green for an unlocked one.
  Seconds(1.0f);
  ExpectColor(Get<Image>("RosterCanvas/MainButton").GetColor(),
              Color(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f));
  Ring().SetIndex(0);
  Seconds(1.0f);
  ExpectColor(Get<Image>("RosterCanvas/MainButton").GetColor(), Color(0, 1, 0, 1));
}

struct BalanceCase {
  int coins;
  int slot;
  bool interactable;
};

class MainButtonBalanceTest : public MainButtonTest, public ::testing::WithParamInterface<BalanceCase> {};

// The balance is in place before the slot is selected, because the button judges it at the
// selection.
TEST_P(MainButtonBalanceTest, ALockedKindCanBeBoughtOnlyWhenTheBalanceCoversIt) {
  const BalanceCase& c = GetParam();
  Open(c.coins);
  Frames(1);
  Ring().SetIndex(c.slot);
  EXPECT_EQ(MainClick().Interactable(), c.interactable);
}

// The pairs sit on the boundary: 249 is too little for 250, while exactly 250 is enough.
INSTANTIATE_TEST_SUITE_P(Balances, MainButtonBalanceTest,
                         ::testing::Values(BalanceCase{0, 0, true},       // unlocked: free to play
                                           BalanceCase{249, 1, false},    // Thrower costs 250
                                           BalanceCase{250, 1, true},     //
                                           BalanceCase{1999, 3, false},   // the Boss 2000
                                           BalanceCase{5000, 3, true}));  //

TEST_F(MainButtonTest, TheBalanceIsJudgedWhenAKindIsShownNotLater) {
  Open(400);
  Frames(1);
  Ring().SetIndex(1);
  ASSERT_TRUE(MainClick().Interactable());
  // Leaves 100, less than the 250 the Thrower costs, yet the button keeps its answer from the time
  // the kind was shown.
  wallet->Take(300);
  Seconds(1.0f);
  EXPECT_TRUE(MainClick().Interactable());
  // Going away and back shows the Thrower again, and now the 100 is judged.
  Ring().SetIndex(2);
  Ring().SetIndex(1);
  EXPECT_FALSE(MainClick().Interactable());
}

TEST_F(MainButtonTest, APurchaseIsSavedAtOnceAndCelebratedUntilTheAnimationIsComplete) {
  Open(400);
  Frames(1);
  Ring().SetIndex(1);
  MainButton& button = Main();
  int unlocked = 0, started = 0;
  button.Unlocked.Subscribe(this, [&] { ++unlocked; });
  button.GameStarted.Subscribe(this, [&] { ++started; });
  // The roster's wiring would end the wait when the Thrower's animation is over; this test decides itself.
  Get<RosterMenu>("RosterCanvas").SetEnabled(false);

  Click(MainClick());
  // No frame has passed since the click, so the unlock and the balance of 400 - 250 = 150 must
  // have been stored inside it.
  EXPECT_TRUE(Saved(Thrower));
  EXPECT_EQ(wallet->Value(), 150);
  EXPECT_TRUE(Object("MainButton/Play").ActiveSelf());
  EXPECT_FALSE(Object("MainButton/Unlock").ActiveSelf());
  EXPECT_EQ(unlocked, 0);  // raised the frame after paying
  Frames(1);
  EXPECT_EQ(unlocked, 1);
  EXPECT_TRUE(button.UnlockingAnimationRunning());

  // Nobody completes the animation: the root stays grown.
  Seconds(5.0f);
  EXPECT_EQ(RootSize(), glm::vec2(MainButton::GrownSize));
  // A click while celebrating sees an unlocked kind.
  Click(MainClick());
  // The kind is unlocked by now, so the click starts the game and takes no coins, even with the
  // burst still grown.
  EXPECT_EQ(started, 1);
  EXPECT_EQ(wallet->Value(), 150);

  // Ends the wait that otherwise has no time limit. After 0.1 seconds the root is caught partway
  // through shrinking, and after 0.4 in all it is gone.
  button.CompleteAnimation();
  Seconds(0.1f);
  EXPECT_GT(RootSize().x, 0.0f);
  EXPECT_LT(RootSize().x, MainButton::GrownSize);
  Seconds(0.3f);
  EXPECT_EQ(RootSize(), glm::vec2(0.0f));
  EXPECT_EQ(unlocked, 1);
}

TEST_F(MainButtonTest, OnTheRosterTheBoughtMonsterBrightensCelebratesAndReleasesTheButton) {
  Open(400);
  Frames(1);
  Ring().SetIndex(1);
  // Lets the silhouette settle to full black first, so that the brightening seen later comes from
  // the purchase.
  Seconds(1.0f);
  MonsterMenuView& thrower = *Ring().Monsters()[1];
  Renderer& body = *thrower.GetMonster()->GetRenderer();
  ASSERT_EQ(body.DrawnMaterial()->GetColor(Constants::ColorKey), Color(0, 0, 0, 1));
  int celebrated = 0;
  // Subscribed before the click, so that the end of the celebration cannot be missed.
  thrower.WinAnimationCompleted.Subscribe(this, [&] { ++celebrated; });

  Click(MainClick());
  Seconds(1.0f);
  // The drawn material is what this monster shows and the shared one holds its authored colours;
  // equal again means that the darkening is fully undone.
  EXPECT_EQ(body.DrawnMaterial()->GetColor(Constants::ColorKey),
            body.SharedMaterial()->GetColor(Constants::ColorKey));
  // The victory clip plays once; when it is over the button shrinks back.
  for (int i = 0; i < 600 && celebrated == 0; ++i) Frames(1);
  // The loop gives up after 600 frames, so an animation that never ends fails here and does not
  // hang the test.
  EXPECT_EQ(celebrated, 1);
  Seconds(0.5f);
  EXPECT_FALSE(Main().UnlockingAnimationRunning());
  EXPECT_EQ(RootSize(), glm::vec2(0.0f));
}

TEST_F(MainButtonTest, APurchaseIsOneWriteThatACrashAtAnyPointLeavesWholeOrUndone) {
  TempDirectory tmp;
  int run = 0;
  // Takes three callables: one sets up a run and returns its store path, one fetches the store,
  // one performs the purchase. The store is fetched through a call because each setup replaces
  // prefs. The result is the number of writes the purchase made.
  const int writes = ExpectWholeOrNothingAtEveryWrite(
      [&] {
        // A new file for each run, so that nothing an interrupted purchase left behind reaches the
        // next.
        const std::string path = tmp / ("prefs-" + std::to_string(++run) + ".sqlite");
        content.reset();
        // Replaces the fixture's world but lends it the same clock, random source and sound
        // player. The store file is attached before Open, so that the roster and its wallet work
        // on that file.
        world = std::make_unique<World>();
        world->SetService<IClock>(&clock);
        world->SetService<Random>(&random);
        world->SetService<ISoundPlayer>(&sound);
        InstallEngineSystems(*world);
        UseStoreFile(path);
        Open(400);
        Frames(1);
        Ring().SetIndex(1);  // the Thrower, 250
        return path;
      },
      [&]() -> PrefsStore& { return *prefs; }, [&] { Click(MainClick()); });
  // With two writes there is a point between them where coins could be gone and nothing bought.
  // Both must take effect together, so a third write here would need to join the same change.
  EXPECT_EQ(writes, 2);  // the balance and the unlock
  EXPECT_TRUE(Saved(Thrower));
}

}  // namespace
}  // namespace skyrend::testing
