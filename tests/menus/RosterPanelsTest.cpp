// The panels around the ring: the greeting that slides in once, double clicks, the result card with the
// player's kills of a kind, and the winner panel with the last level's result.
#include <gtest/gtest.h>

#include <utility>

#include "RosterWorld.h"
#include "menus/DoubleClickPanel.h"
#include "menus/KillCounter.h"
#include "menus/MonsterMenuView.h"
#include "menus/Result.h"
#include "menus/StartPanel.h"
#include "menus/WinnerPanel.h"
#include "monsters/Monster.h"
#include "monsters/MonsterInformation.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"

namespace skyrend::testing {
namespace {

using models::MonsterInformation;

// Checks the panels around the roster's ring, and the kill counts that the result card shows. The
// panel tests call Open first, let time pass, and then read positions, alpha and texts; clicks go
// either straight to a panel's handler or through the input system as a real pointer. The kill
// tests load a small scene of monsters instead and compare what a counter still holds with what
// has reached `prefs`. Saved kills link the two halves: a number put into `prefs` before Open is
// what the card shows for that kind.
class RosterPanelsTest : public RosterWorld {
 protected:
  float X(const std::string& path) { return RectTransform::Of(Object(path))->AnchoredPosition().x; }
  // Calls the panel's handler directly, so the click count is the only input and neither timing
  // nor hit testing plays a part.
  void DoubleClick(int clickCount) {
    PointerEventData data;
    data.clickCount = clickCount;
    Get<DoubleClickPanel>("RosterCanvas/Carousel").OnPointerClick(data);
  }
  std::string Text(const std::string& path) { return Get<TextLabel>("RosterCanvas/" + path).Text(); }
};

TEST_F(RosterPanelsTest, TheStartPanelSlidesInOnceThenLetsInputThrough) {
  Open(0);
  CanvasGroup& group = Get<CanvasGroup>("RosterCanvas/StartPanel");
  // While the greeting is up, its group takes the input and keeps it from what lies behind; both
  // flags have to be off again at the end, or the ring could not be used.
  EXPECT_TRUE(group.Interactable());
  EXPECT_TRUE(group.BlocksRaycasts());
  int closed = 0;
  Get<StartPanel>("RosterCanvas/StartPanel").Closed.Subscribe(this, [&] { ++closed; });
  Frames(1);
  // Everything starts off screen (the bottom slice already a quarter of its run in).
  EXPECT_NEAR(X("StartPanel/TopSlice"), 4000.0f, 200.0f);
  EXPECT_NEAR(X("StartPanel/Text"), 2000.0f, 1.0f);
  EXPECT_LT(X("StartPanel/BottomSlice"), -3000.0f);
  // By now the slices' run in is over while the text is still on its way, so Closed must not have
  // been raised yet.
  Seconds(0.7f);
  EXPECT_EQ(closed, 0);
  EXPECT_NEAR(X("StartPanel/TopSlice"), 0.0f, 1e-3f);
  Seconds(0.1f);  // the text arrives at 0.75 s
  // Closed comes with the text's arrival, not with the end of the fade: the group is still fully
  // opaque here.
  EXPECT_EQ(closed, 1);
  // Where the layout put it, and only just leaving again.
  EXPECT_NEAR(X("StartPanel/Text"), 0.0f, 10.0f);
  EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
  // About 1.6 s after opening, the pieces have left on the side opposite to where they came in:
  // the top slice went from 4000 to -4000. Closed must not have been raised a second time on the
  // way out.
  Seconds(0.8f);
  EXPECT_EQ(closed, 1);
  EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
  EXPECT_FALSE(group.Interactable());
  EXPECT_FALSE(group.BlocksRaycasts());
  EXPECT_NEAR(X("StartPanel/TopSlice"), -4000.0f, 1e-3f);
  EXPECT_NEAR(X("StartPanel/Text"), -2000.0f, 1e-3f);
  EXPECT_NEAR(X("StartPanel/BottomSlice"), 4000.0f, 1e-3f);
}

class StartPanelOnScreenTest : public RosterWorld, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(StartPanelOnScreenTest, TheGreetingStaysClearOfTheMonsterInFrontAndFitsTheScreen) {
  // The size is set before Open, so that the roster is laid out for this screen from the start.
  world->System<Screen>().SetSize(GetParam().x, GetParam().y);
  Open(0);
  Seconds(0.76f);  // the text has just arrived
  const ScreenBox monster = OnScreen(Ring().CurrentMonster().Owner());
  // Guards the checks below: a monster box with no width would make "does not cover" mean nothing.
  ASSERT_LT(monster.min.x, monster.max.x);
  for (const char* part : {"StartPanel/TopSlice", "StartPanel/Text", "StartPanel/BottomSlice"}) {
    const ScreenBox box = OnScreen(*RectTransform::Of(Object(part)));
    EXPECT_FALSE(box.Meets(monster)) << part << " covers the monster in front";
    // Half a pixel of slack allows for rounding in the layout.
    EXPECT_LE(box.max.y, static_cast<float>(GetParam().y) + 0.5f) << part << " leaves the screen";
  }
  const TextLabel& text = Get<TextLabel>("RosterCanvas/StartPanel/Text");
  const RectTransform& rect = *RectTransform::Of(text.Owner());
  // The measured width is that of the unscaled text, so the fit scale has to be applied first:
  // 1500 wide at a scale of 0.5 takes up 750 of the box.
  EXPECT_LE(world->System<UiSystem>().Metrics().Width(text.Runs()) * text.FitScale(), rect.Size().x + 0.5f)
      << "the greeting runs past its box";
  const ScreenBox box = OnScreen(rect);
  EXPECT_GE(box.min.x, -0.5f);
  EXPECT_LE(box.max.x, static_cast<float>(GetParam().x) + 0.5f);

  // The last level's result comes up in the same place, its Continue button clear of the monster too.
  Get<RosterMenu>("RosterCanvas").ShowLevelResult(true);
  // Long enough for the result panel to fade in, which takes no more than 0.6 s, and for the
  // greeting to have gone from the same place.
  Seconds(1.0f);
  for (const char* part : {"WinnerPanel/Win", "WinnerPanel/Return"}) {
    ASSERT_TRUE(Object(part).ActiveInHierarchy()) << part;
    const ScreenBox at = OnScreen(*RectTransform::Of(Object(part)));
    EXPECT_FALSE(at.Meets(monster)) << part << " covers the monster in front";
    EXPECT_LE(at.max.y, static_cast<float>(GetParam().y) + 0.5f) << part << " leaves the screen";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, StartPanelOnScreenTest,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(405, 720),
                                           glm::ivec2(2560, 1080), glm::ivec2(720, 1280)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                           // Test names may not contain spaces or punctuation, so a size is
                           // written like 1280x720.
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

TEST_F(RosterPanelsTest, OnlyTheSecondClickOfASeriesCountsAsADoubleClick) {
  Open(0);
  Frames(1);
  int clicked = 0;
  Get<DoubleClickPanel>("RosterCanvas/Carousel").Clicked.Subscribe(this, [&] { ++clicked; });
  struct Case {
    int count;
    int total;
  };
  // The totals run on from case to case. A third click leaves the total at 1, so a quick triple
  // click does not count twice, and a new series reaching 2 raises it to 2.
  for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{3, 1}, Case{0, 1}, Case{2, 2}}) {
    DoubleClick(c.count);
    EXPECT_EQ(clicked, c.total) << c.count;
  }
}

TEST_F(RosterPanelsTest, ADoubleClickShowsTheSelectedKindsNameAndKills) {
  prefs->SetInt(KillCounter::KillsKey(Asset<MonsterInformation>(Thrower)), 5);
  Open(0);
  Frames(1);
  SceneObject& card = Object("ResultCard");
  EXPECT_FALSE(card.ActiveSelf());
  // Slot 1 holds the Thrower, the kind whose five kills were saved above.
  Ring().SetIndex(1);
  DoubleClick(2);
  ASSERT_TRUE(card.ActiveSelf());
  EXPECT_EQ(Text("ResultCard/Name"), "Thrower");
  EXPECT_EQ(Text("ResultCard/Kills"), "x 5");
  // Another selection closes it; the next card is of that kind.
  Ring().SetIndex(2);
  EXPECT_FALSE(card.ActiveSelf());
  DoubleClick(2);
  EXPECT_EQ(Text("ResultCard/Name"), "Boat");
  EXPECT_EQ(Text("ResultCard/Kills"), "x 0");
  // With the card already open for the same kind, a double click closes it again.
  DoubleClick(2);
  EXPECT_FALSE(card.ActiveSelf());
}

// The monster templates carry the counter.
class KillCountingTest : public RosterPanelsTest {
 protected:
  // A and B are of one kind and C of another, which lets the tests tell counts per kind from
  // counts per monster. All three share one waypoint object, referred to by its id.
  Scene& LoadKillScene() {
    File("scenes/KillTest.scene.json", R"({"objects": [
      {"id": "w", "name": "W", "transform": {"position": [0, 0, 30]}},
      {"name": "A", "template": "templates/monsters/Walker.template.json", "overrides": {"EnemyAI": {"fields": {"_waypoints": ["#w"]}}}},
      {"name": "B", "template": "templates/monsters/Walker.template.json", "overrides": {"EnemyAI": {"fields": {"_waypoints": ["#w"]}}}},
      {"name": "C", "template": "templates/monsters/Thrower.template.json", "overrides": {"EnemyAI": {"fields": {"_waypoints": ["#w"]}}}}]})");
    Scene& scene = LoadScene("scenes/KillTest.scene.json");
    Frames(1);
    return scene;
  }
  // Reads the store directly and not through KillCounter::Kills, which would first write the
  // pending kills and so hide whether they had been saved.
  int Saved(const char* kind) {
    return prefs->GetInt(KillCounter::KillsKey(Asset<MonsterInformation>(kind)), 0);
  }
};

TEST_F(KillCountingTest, KillsAreCountedPerKindAndOnlyWhenThePlayerKills) {
  prefs->SetInt(KillCounter::KillsKey(Asset<MonsterInformation>(Walker)), 3);
  LoadKillScene();
  Get<Monster>("A").TakeDamage(100.0f, DamageSource::Player);
  Get<Monster>("B").TakeDamage(100.0f, DamageSource::Player);
  // Damage from another source kills C without crediting the player, so the Thrower count has to
  // stay at 0.
  Get<Monster>("C").TakeDamage(100.0f, DamageSource::Other);
  EXPECT_EQ(Saved(Walker), 3) << "a death writes nothing to the store";
  EXPECT_EQ(Get<KillCounter>("A").PendingKills(), 1);
  // The 3 saved kills and one pending in each of two counters make 5. The second read below must
  // give 5 again, which shows that the counters were emptied when they were written.
  EXPECT_EQ(KillCounter::Kills(*world, Asset<MonsterInformation>(Walker)), 5) << "reading writes them first";
  EXPECT_EQ(Saved(Walker), 5);
  EXPECT_EQ(KillCounter::Kills(*world, Asset<MonsterInformation>(Thrower)), 0);
  EXPECT_EQ(KillCounter::Kills(*world, Asset<MonsterInformation>(Walker)), 5) << "and writes each kill once";
}

TEST_F(KillCountingTest, NoKillIsLostWhenTheGamePausesQuitsOrPutsTheMonstersAway) {
  enum class Moment { Pause, Quit, CounterDisabled, MonsterDestroyed, SceneUnloaded };
  const std::pair<Moment, const char*> cases[] = {{Moment::Pause, "pause"},
                                                  {Moment::Quit, "quit"},
                                                  {Moment::CounterDisabled, "counter disabled"},
                                                  {Moment::MonsterDestroyed, "monster destroyed"},
                                                  {Moment::SceneUnloaded, "scene unloaded"}};
  for (const auto& [moment, name] : cases) {
    SCOPED_TRACE(name);
    Scene& scene = LoadKillScene();
    // The store lives on through the loop, so each case starts from what the last one left: 0,
    // then 2, then 4. Hence the comparison with `before` and not with a fixed number.
    const int before = Saved(Walker);
    Get<Monster>("A").TakeDamage(100.0f, DamageSource::Player);
    Get<Monster>("B").TakeDamage(100.0f, DamageSource::Player);
    const int expected = before + 2;
    EXPECT_EQ(Saved(Walker), before);
    switch (moment) {
      case Moment::Pause:
        world->RaiseApplicationPause(true);
        break;
      case Moment::Quit:
        world->RaiseApplicationQuit();
        break;
      case Moment::CounterDisabled:
        Get<KillCounter>("A").SetEnabled(false);
        Get<KillCounter>("B").SetEnabled(false);
        break;
      case Moment::MonsterDestroyed:
        world->Destroy(&Find("A"));
        world->Destroy(&Find("B"));
        // Destroyed objects get a frame to go away before the store is read.
        Frames(1);
        break;
      case Moment::SceneUnloaded:
        world->UnloadSceneNow(scene);
        break;
    }
    EXPECT_EQ(Saved(Walker), expected);
    // Unloading is itself a moment at which kills are saved, so it would expose a counter that had
    // kept its kills after writing them. In the last case the scene is already gone and must not
    // be unloaded twice.
    if (moment != Moment::SceneUnloaded) world->UnloadSceneNow(scene);
    EXPECT_EQ(Saved(Walker), expected) << "and each kill is written once";
  }
}

TEST_F(KillCountingTest, AKillWaitsAtMostTenSecondsOfPlayBeforeItIsWritten) {
  LoadKillScene();
  Get<Monster>("A").TakeDamage(100.0f, DamageSource::Player);
  Seconds(6.0f);
  Get<Monster>("B").TakeDamage(100.0f, DamageSource::Player);
  // A died at 0 s and B at 6 s, so at 9.5 s neither wait is over. At 10.5 s only A's is, and at
  // 16.5 s B's is too: every monster's counter keeps its own time.
  Seconds(3.5f);
  EXPECT_EQ(Saved(Walker), 0) << "kills are still written in batches";
  Seconds(1.0f);
  EXPECT_EQ(Saved(Walker), 1) << "ten seconds after its kill A's count is kept";
  EXPECT_EQ(Get<KillCounter>("A").PendingKills(), 0);
  EXPECT_EQ(Get<KillCounter>("B").PendingKills(), 1);
  Seconds(6.0f);
  EXPECT_EQ(Saved(Walker), 2);
  // A later kill starts its own ten seconds, and a counter with nothing new writes nothing.
  Get<Monster>("C").TakeDamage(100.0f, DamageSource::Player);
  // C dies at about 16.5 s, long after the others were written; 9.5 s later its kill is still
  // pending, and one second more brings it past the limit.
  Seconds(9.5f);
  EXPECT_EQ(Saved(Thrower), 0);
  Seconds(1.0f);
  EXPECT_EQ(Saved(Thrower), 1);
  EXPECT_EQ(Saved(Walker), 2);
}

TEST_F(RosterPanelsTest, TheWinnerPanelWaitsHiddenAndShowsTheResultItIsGiven) {
  Open(0);
  Frames(1);
  WinnerPanel& panel = Get<WinnerPanel>("RosterCanvas/WinnerPanel");
  CanvasGroup& group = Get<CanvasGroup>("RosterCanvas/WinnerPanel");
  EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
  EXPECT_FALSE(group.Interactable());
  EXPECT_FALSE(group.BlocksRaycasts());
  // Both results go to the same panel one after the other, so the second pass also shows that the
  // sign of the first is taken down.
  for (bool won : {true, false}) {
    SCOPED_TRACE(won);
    panel.Activate(won);
    // Input is let through at once, before the fade has finished; full opacity is checked only 0.6
    // s later.
    EXPECT_TRUE(group.Interactable());
    EXPECT_TRUE(group.BlocksRaycasts());
    EXPECT_EQ(Object("WinnerPanel/Win").ActiveSelf(), won);
    EXPECT_EQ(Object("WinnerPanel/Fail").ActiveSelf(), !won);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
  }
  int clicked = 0;
  panel.Clicked.Subscribe(this, [&] { ++clicked; });
  Click(Get<Button>("RosterCanvas/WinnerPanel/Return"));
  EXPECT_EQ(clicked, 1);
}

// Through the event system, as a player's pointer reaches the screen once the greeting has let input through.
TEST_F(RosterPanelsTest, APointerDragTurnsTheRingAndADoubleClickOpensTheCard) {
  // The drag's travel is measured against the screen's width, so the numbers below hold only for
  // 1280 pixels.
  world->System<Screen>().SetSize(1280, 720);
  Open(0);
  // The greeting blocks the pointer until it has faded out, about 1.6 s after opening; an earlier
  // drag would not reach the ring.
  Seconds(2.0f);
  InputSystem& input = world->System<InputSystem>();
  const glm::vec2 start{900.0f, 360.0f};
  input.PointerDown(0, start);
  Frames(1);
  // 480 pixels to the left in steps of 40: the last step's own motion counts against the travel, which
  // leaves (480 - 2 * 40) / 1280 * 2 = 0.625 of a slot.
  for (int i = 1; i <= 12; ++i) {
    input.PointerMove(0, start - glm::vec2(40.0f * static_cast<float>(i), 0.0f));
    Frames(1);
  }
  input.PointerUp(0, start - glm::vec2(480.0f, 0.0f));
  Frames(1);
  // The ring started at slot 0, and a travel of 0.625 is more than half a slot, so it ends on slot
  // 1.
  EXPECT_EQ(Ring().Index(), 1);
  EXPECT_EQ(Main().Information(), &Asset<MonsterInformation>(Thrower));

  const glm::vec2 spot{640.0f, 400.0f};
  // Two quick taps on one spot have to be joined into a series by the event system, which then
  // reports the second with a click count of 2.
  for (int i = 0; i < 2; ++i) {
    input.PointerDown(0, spot);
    Frames(1);
    input.PointerUp(0, spot);
    Frames(1);
  }
  ASSERT_TRUE(Object("ResultCard").ActiveSelf());
  EXPECT_EQ(Text("ResultCard/Name"), "Thrower");
}

TEST(ResultTest, ANewResultHasNoKillsAndNeverDied) {
  const Result fresh;
  EXPECT_EQ(fresh.Kills(), 0);
  // The largest finite float stands for "never died", so any real time of death compares as
  // earlier.
  EXPECT_EQ(fresh.DieTime(), 3.4028235e38f);
  Result r(4, 12.5f);
  EXPECT_EQ(r.Kills(), 4);
  EXPECT_EQ(r.DieTime(), 12.5f);
  r.SetKills(5);
  r.SetDieTime(1.0f);
  EXPECT_EQ(r.Kills(), 5);
  EXPECT_EQ(r.DieTime(), 1.0f);
}

}  // namespace
}  // namespace skyrend::testing
