// The autopilot knows what a task asks from the words the task view shows: read here from the task models
// themselves, so that a changed text shows up as a failure and not as an autopilot standing idle.
#include "app/TaskGoal.h"

#include <gtest/gtest.h>

#include <memory>

#include "levels/KillEnemyTaskModel.h"
#include "levels/SellBoxesTaskModel.h"
#include "levels/UpgradePlayerLevelTaskModel.h"
#include "levels/UpgradePlayerTaskModel.h"
#include "levels/UpgradeRadarTaskModel.h"

namespace skyrend {
namespace {

using Kind = TaskGoal::Kind;

TEST(TaskGoalTest, EachTaskKindsTextReadsAsWhatItAsks) {
  struct Case {
    std::shared_ptr<ILevelTaskModel> model;
    Kind kind;
    int minLevel;
    const char* track;
  };
  const Case cases[] = {
      {std::make_shared<KillEnemyTaskModel>(Sprite{}, nullptr, 3, 1), Kind::Kill, 1, ""},
      {std::make_shared<KillEnemyTaskModel>(Sprite{}, nullptr, 1, 4), Kind::Kill, 4, ""},
      {std::make_shared<SellBoxesTaskModel>(Sprite{}, nullptr, 5), Kind::Sell, 1, ""},
      {std::make_shared<UpgradePlayerTaskModel>(Sprite{}, nullptr, UpgradeDetailType::Damage, 2),
       Kind::UpgradeTrack, 1, "Damage"},
      {std::make_shared<UpgradePlayerTaskModel>(Sprite{}, nullptr, UpgradeDetailType::Speed, 1),
       Kind::UpgradeTrack, 1, "Speed"},
      {std::make_shared<UpgradePlayerLevelTaskModel>(Sprite{}, nullptr, 3), Kind::UpgradeLevel, 1, ""},
      {std::make_shared<UpgradeRadarTaskModel>(Sprite{}, nullptr, 2), Kind::Radar, 1, ""},
  };
  for (const Case& c : cases) {
    const std::string text = c.model->Description();
    SCOPED_TRACE(text);
    const TaskGoal goal = TaskGoal::Read(text, "2 / 5");
    EXPECT_EQ(goal.kind, c.kind);
    EXPECT_EQ(goal.minLevel, c.minLevel);
    EXPECT_EQ(goal.track, c.track);
    EXPECT_EQ(goal.done, 2);
    EXPECT_EQ(goal.target, 5);
  }
}

TEST(TaskGoalTest, AnUnknownTextAsksNothing) {
  for (const char* text : {"", "Fly around", "Upgrade the rotor", "Kill them all"}) {
    const TaskGoal goal = TaskGoal::Read(text, "");
    EXPECT_EQ(goal.kind, Kind::None) << text;
    EXPECT_EQ(goal.target, 0) << text;
  }
}

}  // namespace
}  // namespace skyrend
