/*
 * Drives a level's task list with sales, damage upgrades, stored preferences and replaced models,
 * and checks the index, the texts on screen and what reaches the store. A test writes its
 * preferences before LoadLevel, since building the world is what reads them, then runs frames so
 * that the list and its view have started. After that it raises an event on the helicopter and
 * reads the result straight away, without another frame, because advancing and saving happen
 * inside the event. Restart builds a second world over the same store, which tells a saved value
 * from one that merely lived in memory.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LevelWorld.h"
#include "core/CauseType.h"
#include "core/Constants.h"
#include "helicopter/HelicopterModifiers.h"
#include "levels/ILevelTaskModel.h"
#include "levels/SellBoxesTaskModel.h"
#include "platform/Errors.h"
#include "platform/Log.h"

namespace skyrend {
namespace {

using testing::LevelWorld;

class LevelTasksTest : public LevelWorld {
 protected:
  // Boxes leaving the cargo are a negative change, so Sale(2) raises -2 with the cause Sell. Just
  // the event is raised, so no boxes have to be loaded first.
  void Sale(int boxes) { heli->CargoChanged.Raise(-boxes, CauseType::Sell); }
  // Sets the level outright instead of adding to it: BuyDamage(2) meets a level 1 goal and a level
  // 2 goal together.
  void BuyDamage(int level) { heli->Modifiers()->SetDamageLevel(level); }
};

TEST_F(LevelTasksTest, AFirstVisitStartsAtTheFirstTaskAndShowsIt) {
  LoadLevel({Kill(3, 1), Sell(5), UpgradeDamage(1)});
  Frames(2);
  EXPECT_EQ(Tasks().CurrentTaskIndex(), 0);
  // Total counts finished tasks and Status counts progress inside the current one. Both read "0 /
  // 3" here because there are three tasks and the first asks for three kills.
  EXPECT_EQ(Total(), "0 / 3");
  EXPECT_EQ(View().CurrentTask(), Tasks().CurrentTask());
  EXPECT_EQ(Description(), "Kill 1 level 3 enemies");
  EXPECT_EQ(Status(), "0 / 3");
  EXPECT_TRUE(Find("LevelHud/TotalBar").ActiveSelf());
}

TEST_F(LevelTasksTest, CompletingEachTaskAdvancesSavesTheIndexAndTheLastRevealsTheButton) {
  LoadLevel({Sell(2), UpgradeDamage(1)});
  Frames(2);
  bool completed = false;
  Tasks().Completed.Subscribe(this, [&] { completed = true; });
  Sale(2);
  EXPECT_EQ(Tasks().CurrentTaskIndex(), 1);
  // The default of -1 tells a missing key from a stored index of 0.
  EXPECT_EQ(prefs->GetInt(Constants::CurrentTaskIndexKey, -1), 1);
  EXPECT_EQ(Description(), "Upgrade player Damage to 1 level");
  EXPECT_FALSE(completed);
  BuyDamage(1);
  EXPECT_TRUE(completed);
  EXPECT_TRUE(Tasks().IsCompleted());
  EXPECT_TRUE(TheLevel().IsCompleted());
  // The index has moved one past the last task: with two tasks, 2 is the value that means
  // completed.
  EXPECT_EQ(prefs->GetInt(Constants::CurrentTaskIndexKey, -1), 2);
  EXPECT_EQ(Total(), "2 / 2");
  EXPECT_FALSE(Find("LevelHud/TotalBar").ActiveSelf());
  // The button's group and the task view change over time, so their alphas are read only after 0.7
  // seconds.
  Seconds(0.7f);
  EXPECT_FLOAT_EQ(ChooseLevel().Alpha(), 1.0f);
  EXPECT_TRUE(ChooseLevel().Interactable());
  EXPECT_TRUE(ChooseLevel().BlocksRaycasts());
  EXPECT_FLOAT_EQ(Get<CanvasGroup>("LevelHud/TaskView").Alpha(), 0.0f);
  // After the last task nothing is left to save but the empty object.
  world->RaiseApplicationPause(true);
  EXPECT_EQ(prefs->GetString(Constants::CurrentTaskKey, ""), "{}");
}

TEST_F(LevelTasksTest, PausingMidSaleSavesTheCountAndARestartShowsIt) {
  LoadLevel({Sell(5), UpgradeDamage(1)});
  Frames(2);
  Sale(2);
  world->RaiseApplicationPause(true);
  EXPECT_EQ(prefs->GetString(Constants::CurrentTaskKey, ""), "{\"_selledBoxesCount\":2}");
  Restart();
  Frames(2);
  EXPECT_EQ(Tasks().CurrentTaskIndex(), 0);
  EXPECT_EQ(Status(), "2 / 5");
  // This completes the task only if the restored count is used: 2 + 3 reaches 5, while counting
  // from zero would stop at 3.
  Sale(3);
  EXPECT_EQ(Tasks().CurrentTaskIndex(), 1);
}

// A sale precedes each of the three events, so the stored count has to go 1, 2, 3. An event that
// saved nothing would leave the previous number behind and fail its check.
TEST_F(LevelTasksTest, TheCounterIsSavedOnResumeQuitAndDisableToo) {
  LoadLevel({Sell(5)});
  Frames(2);
  const auto saved = [&] { return prefs->GetString(Constants::CurrentTaskKey, ""); };
  Sale(1);
  world->RaiseApplicationPause(false);
  EXPECT_EQ(saved(), "{\"_selledBoxesCount\":1}");
  Sale(1);
  world->RaiseApplicationQuit();
  EXPECT_EQ(saved(), "{\"_selledBoxesCount\":2}");
  Sale(1);
  Tasks().SetEnabled(false);
  EXPECT_EQ(saved(), "{\"_selledBoxesCount\":3}");
}

TEST_F(LevelTasksTest, AStoredIndexAtTheEndIsTheCompletedState) {
  // Two tasks take the indices 0 and 1, so a stored 2 means both are done. The leftover counter
  // beside it must not bring a task back.
  prefs->SetInt(Constants::CurrentTaskIndexKey, 2);
  prefs->SetString(Constants::CurrentTaskKey, "{\"_selledBoxesCount\":1}");
  LoadLevel({Sell(5), UpgradeDamage(3)});
  Seconds(0.7f);
  EXPECT_TRUE(Tasks().IsCompleted());
  EXPECT_EQ(Tasks().CurrentTask(), nullptr);
  EXPECT_EQ(View().CurrentTask(), nullptr);
  EXPECT_EQ(Total(), "2 / 2");
  EXPECT_FALSE(Find("LevelHud/TotalBar").ActiveSelf());
  EXPECT_FLOAT_EQ(ChooseLevel().Alpha(), 1.0f);
  EXPECT_TRUE(ChooseLevel().Interactable());
  EXPECT_FLOAT_EQ(Get<CanvasGroup>("LevelHud/TaskView").Alpha(), 0.0f);
}

TEST_F(LevelTasksTest, TasksAlreadyDoneAreSkippedAndEachStepIsSaved) {
  // The upgrade to level 2 leaves the index at 0, where a sale is awaited. Sale(1) finishes index
  // 0, the goals at 1 and 2 are already met by damage level 2, and the list stops at 3.
  LoadLevel({Sell(1), UpgradeDamage(1), UpgradeDamage(2), Sell(4)});
  Frames(2);
  BuyDamage(2);  // bought before the upgrade tasks come up
  Sale(1);
  // Both upgrade tasks are passed over at once, and the sell task after them is the one shown.
  EXPECT_EQ(Tasks().CurrentTaskIndex(), 3);
  EXPECT_EQ(prefs->GetInt(Constants::CurrentTaskIndexKey, -1), 3);
  EXPECT_EQ(Description(), "Sell 4 barrels");
  EXPECT_EQ(Total(), "3 / 4");
}

TEST_F(LevelTasksTest, AFirstTaskDoneBeforeTheLevelStartsGivesWayToTheNext) {
  // No purchase is made while the level runs, so no event can finish the first task: the list has
  // to test the goal itself when it starts.
  prefs->SetInt(Constants::DamageLevelKey, 1);  // bought on an earlier level
  LoadLevel({UpgradeDamage(1), Sell(3)});
  Frames(2);
  EXPECT_EQ(Tasks().CurrentTaskIndex(), 1);
  EXPECT_EQ(View().CurrentTask(), Tasks().CurrentTask());
  EXPECT_EQ(Description(), "Sell 3 barrels");
}

TEST_F(LevelTasksTest, ANegativeStoredIndexStartsFromTheFirstTaskWithOneWarning) {
  prefs->SetInt(Constants::CurrentTaskIndexKey, -3);
  // The capture has to exist before LoadLevel, because the warning comes while the level loads and
  // starts. The count of one covers all warnings in that time, not just those about the index.
  LogCapture log;
  LoadLevel({Sell(2), UpgradeDamage(1)});
  Frames(2);
  EXPECT_EQ(Tasks().CurrentTaskIndex(), 0);
  EXPECT_EQ(Description(), "Sell 2 barrels");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("\"_currentTaskIndex\" holds -3"));
}

TEST_F(LevelTasksTest, AStoredIndexPastTheEndIsTheCompletedStateWithOneWarning) {
  prefs->SetInt(Constants::CurrentTaskIndexKey, 99);
  LogCapture log;
  LoadLevel({Sell(2), UpgradeDamage(1)});
  Frames(2);
  EXPECT_TRUE(Tasks().IsCompleted());
  // The index is brought down to the task count, so the total reads "2 / 2" and the progress stays
  // at 1 instead of 99 / 2.
  EXPECT_EQ(Tasks().CurrentTaskIndex(), 2);
  EXPECT_EQ(Total(), "2 / 2");
  EXPECT_FLOAT_EQ(Tasks().TotalProgress(), 1.0f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("\"_currentTaskIndex\" holds 99"));
}

TEST_F(LevelTasksTest, ACorruptSavedTaskLeavesTheCounterAtZeroWithAWarning) {
  // The text is valid JSON but holds a string where a number belongs, so it is the reading of the
  // field that fails and not the parsing.
  prefs->SetString(Constants::CurrentTaskKey, "{\"_selledBoxesCount\":\"two\"}");
  LogCapture log;
  LoadLevel({Sell(4)});
  Frames(2);
  EXPECT_EQ(Status(), "0 / 4");
  EXPECT_TRUE(log.Contains("_currentTask"));
}

// The component is added bare, with no view, bar, label or button assigned, so its frames and its
// save also have to work without those references.
TEST_F(LevelTasksTest, AListWithoutTasksShowsTheCompletedStateWithFullProgress) {
  // Content refuses such a list; one made in code still must not divide by zero.
  LevelTasks& list = *world->CreateObject("List").AddComponent<LevelTasks>();
  Frames(2);
  EXPECT_TRUE(list.IsCompleted());
  EXPECT_EQ(list.CurrentTask(), nullptr);
  EXPECT_FLOAT_EQ(list.TotalProgress(), 1.0f);
  world->RaiseApplicationPause(true);
  EXPECT_EQ(prefs->GetString(Constants::CurrentTaskKey, ""), "{}");
}

TEST_F(LevelTasksTest, AReplacedCurrentTaskIsShownCountedAndMovesTheListOn) {
  LoadLevel({Sell(5), UpgradeDamage(1)});
  Frames(2);
  auto replacement = std::make_unique<SellBoxesTaskModel>(Sprite{}, heli, 2);
  // Taken before the move, which leaves the unique_ptr empty. The pointer does not own the model
  // and serves only for comparison while the list holds it.
  ILevelTaskModel* fresh = replacement.get();
  Tasks().SetCurrentTask(std::move(replacement));
  EXPECT_EQ(Tasks().CurrentTask(), fresh);
  EXPECT_EQ(View().CurrentTask(), fresh);
  Frames(2);  // the view keeps drawing what it shows: the replaced model must not be it
  EXPECT_EQ(Status(), "0 / 2");
  Sale(1);
  EXPECT_EQ(Status(), "1 / 2");
  // The second box reaches the replacement's goal of 2, although the task it replaced asked for 5.
  Sale(1);
  // The list heard the new model complete.
  EXPECT_EQ(Tasks().CurrentTaskIndex(), 1);
  EXPECT_EQ(prefs->GetInt(Constants::CurrentTaskIndexKey, -1), 1);
  EXPECT_EQ(Description(), "Upgrade player Damage to 1 level");
  // Draws the view again after the replacement has been left behind, so that a pointer still held
  // to it would be used here.
  Frames(2);
}

TEST_F(LevelTasksTest, AReplacementWhoseGoalIsReachedGivesWayAtOnce) {
  LoadLevel({Sell(5), Sell(3)});
  Frames(2);
  // A goal of 0 is reached before anything is sold, so no event will ever announce it.
  // SetCurrentTask itself must move on, and the checks below run before the next frame.
  Tasks().SetCurrentTask(std::make_unique<SellBoxesTaskModel>(Sprite{}, heli, 0));
  EXPECT_EQ(Tasks().CurrentTaskIndex(), 1);
  EXPECT_EQ(View().CurrentTask(), Tasks().CurrentTask());
  EXPECT_EQ(Description(), "Sell 3 barrels");
  Frames(2);
}

TEST_F(LevelTasksTest, ReplacingWithNothingIsRefusedAndAfterTheLastTaskChangesNothing) {
  LoadLevel({Sell(1)});
  Frames(2);
  ILevelTaskModel* before = Tasks().CurrentTask();
  // A try block is used because the test also reads the parameter name from the exception. The
  // failure inside it is reached only when nothing is thrown.
  try {
    Tasks().SetCurrentTask(nullptr);
    ADD_FAILURE() << "a null model was taken";
  } catch (const ArgumentNullError& e) {
    EXPECT_EQ(e.ParamName(), "model");
  }
  EXPECT_EQ(Tasks().CurrentTask(), before);
  Sale(1);
  ASSERT_TRUE(Tasks().IsCompleted());
  // Past the end a valid model is no error: the call returns normally, and the list keeps its
  // completed state and its count of one.
  Tasks().SetCurrentTask(std::make_unique<SellBoxesTaskModel>(Sprite{}, heli, 4));
  EXPECT_TRUE(Tasks().IsCompleted());
  EXPECT_EQ(Tasks().CurrentTask(), nullptr);
  EXPECT_EQ(Tasks().TaskCount(), 1);
}

}  // namespace
}  // namespace skyrend
