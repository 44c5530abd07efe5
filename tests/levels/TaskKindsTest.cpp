/*
 * Checks the task models that serve as a level's goals: the text they show, the counter they write
 * as JSON, and when they raise Updated and Completed. The plain tests build models with a null
 * source and read them directly. The fixture tests load a level and drive the models through their
 * sources: enemy deaths, the helicopter's cargo and modifier events, and the radar's upgrades. A
 * model listens from Enable until it completes or is destroyed, which the subscriber counts
 * verify. A Journal counts what a model raises from the moment it is attached.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LevelWorld.h"
#include "core/CauseType.h"
#include "core/Constants.h"
#include "helicopter/HelicopterModifiers.h"
#include "helicopter/RadarMenu.h"
#include "levels/KillEnemyTaskModel.h"
#include "levels/SellBoxesTaskModel.h"
#include "levels/UpgradePlayerLevelTaskModel.h"
#include "levels/UpgradePlayerTaskModel.h"
#include "levels/UpgradeRadarTaskModel.h"

namespace skyrend {
namespace {

using testing::LevelWorld;

// Counts what a model raises.
struct Journal {
  // The handlers capture this object's address and nothing here unsubscribes them, so a Journal
  // must stay where it was built and outlive the last raise of its model. Attach it before Enable,
  // or a completion raised there goes uncounted.
  explicit Journal(ILevelTaskModel& model) {
    model.Completed().Subscribe(this, [this] { ++completed; });
    model.Updated().Subscribe(this, [this] { ++updated; });
  }
  int completed = 0;
  int updated = 0;
};

TEST(TaskKindsTextTest, EachKindDescribesItsGoal) {
  struct Case {
    std::unique_ptr<ILevelTaskModel> model;
    const char* description;
    const char* status;
  };
  // A Case owns its model through a unique_ptr and cannot be copied. A braced list would copy its
  // elements into the vector, so each case is moved in by push_back.
  std::vector<Case> cases;
  // The goal is the third argument and the minimum level the fourth. The text names the level
  // first: 10 and 2 give "Kill 2 level 10 enemies" with status "0 / 10". The noun follows the
  // goal, so a goal of 1 gives "enemy".
  cases.push_back(
      {std::make_unique<KillEnemyTaskModel>(Sprite{}, nullptr, 10, 2), "Kill 2 level 10 enemies", "0 / 10"});
  cases.push_back(
      {std::make_unique<KillEnemyTaskModel>(Sprite{}, nullptr, 1, 3), "Kill 3 level 1 enemy", "0 / 1"});
  cases.push_back({std::make_unique<SellBoxesTaskModel>(Sprite{}, nullptr, 3), "Sell 3 barrels", "0 / 3"});
  cases.push_back({std::make_unique<UpgradePlayerTaskModel>(Sprite{}, nullptr, UpgradeDetailType::Damage, 3),
                   "Upgrade player Damage to 3 level", "0 / 3"});
  cases.push_back({std::make_unique<UpgradePlayerTaskModel>(Sprite{}, nullptr, UpgradeDetailType::Speed, 2),
                   "Upgrade player Speed to 2 level", "0 / 2"});
  cases.push_back({std::make_unique<UpgradePlayerLevelTaskModel>(Sprite{}, nullptr, 4),
                   "Upgrade player to 4 level", "0 / 4"});
  // With no radar to ask, the task stands at level 1, the lowest, so the status opens at 1 and not
  // at 0.
  cases.push_back(
      {std::make_unique<UpgradeRadarTaskModel>(Sprite{}, nullptr, 3), "Upgrade radar to 3 level", "1 / 3"});
  for (const Case& c : cases) {
    EXPECT_EQ(c.model->Description(), c.description);
    EXPECT_EQ(c.model->Status(), c.status) << c.description;
  }
}

TEST(TaskKindsTextTest, OnlyCountingKindsPersistTheirCounter) {
  KillEnemyTaskModel kill(Sprite{}, nullptr, 5, 1);
  SellBoxesTaskModel sell(Sprite{}, nullptr, 5);
  UpgradeRadarTaskModel radar(Sprite{}, nullptr, 2);
  EXPECT_EQ(kill.WriteJson(), "{\"_killedEnemiesCount\":0}");
  // A key the model does not know is skipped without failing the read, and it does not come back
  // when the model is written.
  EXPECT_TRUE(sell.ReadJson("{\"_selledBoxesCount\":2,\"_other\":9}", "test"));
  EXPECT_EQ(sell.WriteJson(), "{\"_selledBoxesCount\":2}");
  EXPECT_EQ(sell.Status(), "2 / 5");
  // An upgrade task has no counter of its own to save; its standing comes from the radar.
  EXPECT_EQ(radar.WriteJson(), "{}");
}

class TaskKindsTest : public LevelWorld {};

TEST_F(TaskKindsTest, AKillTaskCountsOnlyEnemiesOfItsMinimumLevel) {
  // One kill of level 2 or higher is wanted, and the walkers have levels 1 and 3. The first falls
  // short; the second counts although it is not exactly 2, so the level is a lower bound.
  LoadLevel({Kill(1, 2)}, {1, 3});
  Frames(2);
  ILevelTaskModel& task = *Tasks().CurrentTask();
  Journal journal(task);
  Walker(0).TakeDamage(1000, DamageSource::Player);
  EXPECT_EQ(task.Status(), "0 / 1");
  // A death that does not count still raises Updated, so a listener cannot take that event as
  // progress.
  EXPECT_EQ(journal.updated, 1);
  EXPECT_EQ(journal.completed, 0);
  // A trap's kill counts as any other.
  Walker(1).TakeDamage(1000, DamageSource::Other);
  EXPECT_EQ(task.Status(), "1 / 1");
  EXPECT_EQ(journal.completed, 1);
  EXPECT_EQ(journal.updated, 2);
}

TEST_F(TaskKindsTest, OneBigSaleCompletesASellTaskPastItsGoalAndPickupsOnlyUpdate) {
  LoadLevel({Sell(3)});
  Frames(2);
  ILevelTaskModel& task = *Tasks().CurrentTask();
  Journal journal(task);
  heli->CargoChanged.Raise(1, CauseType::Pickup);
  EXPECT_EQ(task.Status(), "0 / 3");
  EXPECT_EQ(journal.updated, 1);
  // The count is not capped at the goal: 0 + 5 gives "5 / 3" and a progress of 5 / 3, about 1.67.
  // Code that draws the progress has to expect values above 1.
  heli->CargoChanged.Raise(-5, CauseType::Sell);
  EXPECT_EQ(task.Status(), "5 / 3");
  EXPECT_NEAR(task.Progress(), 5.0f / 3.0f, 1e-5f);
  EXPECT_EQ(journal.completed, 1);
  EXPECT_EQ(journal.updated, 2);
  // Done means deaf: later sales reach it no more.
  heli->CargoChanged.Raise(-2, CauseType::Sell);
  EXPECT_EQ(task.Status(), "5 / 3");
  EXPECT_EQ(journal.updated, 2);
}

TEST_F(TaskKindsTest, UpgradeTasksFollowTheHelicopterAndCompleteAtTheirLevel) {
  LoadLevel({UpgradeDamage(2)});
  Frames(2);
  ILevelTaskModel& task = *Tasks().CurrentTask();
  Journal journal(task);
  heli->Modifiers()->SetDamageLevel(1);
  EXPECT_EQ(task.Status(), "1 / 2");
  EXPECT_EQ(journal.completed, 0);
  // Only a lower bound, as one level change may raise Updated more than once; Completed is counted
  // exactly.
  EXPECT_GE(journal.updated, 1);
  heli->Modifiers()->SetDamageLevel(2);
  EXPECT_EQ(journal.completed, 1);
  EXPECT_TRUE(Tasks().IsCompleted());

  // One above the present level, so that Enable finds the goal unmet and the completion has to
  // come from a later upgrade. This model is not part of the level's list, hence the Enable by
  // hand.
  UpgradePlayerLevelTaskModel level(Sprite{}, heli, heli->Level() + 1);
  Journal levelJournal(level);
  level.Enable();
  EXPECT_EQ(levelJournal.completed, 0);
  // Steps on every track until the overall level goes up.
  for (int step = 1; step <= 5 && levelJournal.completed == 0; ++step)
    heli->Modifiers()->SetHealthLevel(step);
  EXPECT_EQ(levelJournal.completed, 1);
  EXPECT_EQ(level.Status(), fmt::format("{0} / {0}", heli->Level()));
}

// The kinds share their listening: each stops hearing its source once done, and a model dropped while it
// listens leaves nothing behind on a source that outlives it.
TEST_F(TaskKindsTest, ATaskLetsGoOfItsSourceWhenDoneOrDestroyed) {
  LoadLevel({Sell(1)});
  Frames(2);
  RadarMenu& radar = Get<RadarMenu>("Overlay/RadarMenu");
  // The level's own sell task listens to the cargo as well, so the counts are compared with these
  // baselines and not with zero.
  const int heliListeners = heli->ModifiersChanged.SubscriberCount();
  const int radarListeners = radar.Upgraded.SubscriberCount();
  const int cargoListeners = heli->CargoChanged.SubscriberCount();
  const int deathListeners = TheLevel().EnemyDied.SubscriberCount();
  {
    // The goals here are out of reach at the start. A model that completed inside Enable would
    // already have let go of its source, and the raised counts below would not hold.
    KillEnemyTaskModel kill(Sprite{}, &TheLevel(), 3, 1);
    SellBoxesTaskModel sell(Sprite{}, heli, 3);
    kill.Enable();
    sell.Enable();
    EXPECT_EQ(TheLevel().EnemyDied.SubscriberCount(), deathListeners + 1);
    EXPECT_EQ(heli->CargoChanged.SubscriberCount(), cargoListeners + 1);
    UpgradePlayerTaskModel damage(Sprite{}, heli, UpgradeDetailType::Damage, 5);
    UpgradePlayerLevelTaskModel level(Sprite{}, heli, heli->Level() + 10);
    UpgradeRadarTaskModel radarTask(Sprite{}, &radar, 3);
    damage.Enable();
    level.Enable();
    radarTask.Enable();
    // The damage task and the player level task both listen to ModifiersChanged, hence two more
    // there and one more on the radar.
    EXPECT_EQ(heli->ModifiersChanged.SubscriberCount(), heliListeners + 2);
    EXPECT_EQ(radar.Upgraded.SubscriberCount(), radarListeners + 1);
  }
  EXPECT_EQ(heli->ModifiersChanged.SubscriberCount(), heliListeners);
  EXPECT_EQ(radar.Upgraded.SubscriberCount(), radarListeners);
  EXPECT_EQ(heli->CargoChanged.SubscriberCount(), cargoListeners);
  EXPECT_EQ(TheLevel().EnemyDied.SubscriberCount(), deathListeners);
  // Raises every source once the models are gone. A handler left behind would now run on a
  // destroyed model.
  heli->ModifiersChanged.Raise();
  radar.Upgraded.Raise();
  heli->CargoChanged.Raise(-1, CauseType::Sell);
  Walker(0).TakeDamage(1000, DamageSource::Player);

  UpgradePlayerTaskModel task(Sprite{}, heli, UpgradeDetailType::Cargo, 1);
  Journal journal(task);
  task.Enable();
  heli->Modifiers()->SetCargoLevel(1);
  EXPECT_EQ(journal.completed, 1);
  // Taken after completion, because the number of updates up to then is not fixed; what matters is
  // that it grows no further.
  const int updated = journal.updated;
  EXPECT_EQ(heli->ModifiersChanged.SubscriberCount(), heliListeners);
  heli->Modifiers()->SetCargoLevel(2);
  EXPECT_EQ(journal.updated, updated);
  EXPECT_EQ(journal.completed, 1);
}

// Without its source a task has nothing to hear and stays where it stands.
TEST(TaskKindsTextTest, AnUpgradeTaskWithoutItsSourceNeverCompletes) {
  UpgradePlayerTaskModel damage(Sprite{}, nullptr, UpgradeDetailType::Damage, 1);
  UpgradeRadarTaskModel radar(Sprite{}, nullptr, 2);
  for (ILevelTaskModel* task :
       {static_cast<ILevelTaskModel*>(&damage), static_cast<ILevelTaskModel*>(&radar)}) {
    Journal journal(*task);
    task->Enable();
    EXPECT_FALSE(task->IsCompleted()) << task->Description();
    EXPECT_EQ(journal.completed, 0) << task->Description();
  }
  // Level 1 of a wanted 2 gives 0.5, the same starting level as in the status text.
  EXPECT_FLOAT_EQ(radar.Progress(), 0.5f);
}

TEST_F(TaskKindsTest, ARadarTaskWantsExactlyItsLevel) {
  struct Case {
    int savedRadar;  // index of the radar level bought before the task starts
    int target;
    int completedAtEnable;
  };
  // The saved index counts from zero and the level from one. Index 1 is level 2 and completes a
  // target of 2 inside Enable. Index 0 is level 1, short of 3. Index 3 is level 4, past 2, and
  // does not complete: the match is equality, not "at least".
  const Case cases[] = {{1, 2, 1}, {0, 3, 0}, {3, 2, 0}};
  for (const Case& c : cases) {
    Fresh();
    // Set after Fresh and before LoadLevel, so that the radar comes up at this level.
    prefs->SetInt(Constants::RadarLevelKey, c.savedRadar);
    LoadLevel({Sell(1)});
    Frames(2);
    RadarMenu& radar = Get<RadarMenu>("Overlay/RadarMenu");
    UpgradeRadarTaskModel task(Sprite{}, &radar, c.target);
    Journal journal(task);
    task.Enable();
    EXPECT_EQ(journal.completed, c.completedAtEnable) << c.savedRadar << " for " << c.target;
    // An upgrade event with the radar still where it was completes nothing it had not completed.
    radar.Upgraded.Raise();
    EXPECT_EQ(journal.completed, c.completedAtEnable) << c.savedRadar << " for " << c.target;
  }
}

}  // namespace
}  // namespace skyrend
