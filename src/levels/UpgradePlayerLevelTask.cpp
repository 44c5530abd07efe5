/*
 * Turns the authored target level into a model that watches the helicopter, and checks the
 * settings in content.
 */
#include "levels/UpgradePlayerLevelTask.h"

#include "helicopter/Helicopter.h"
#include "levels/UpgradePlayerLevelTaskModel.h"
#include "platform/content/TypeBuilder.h"

namespace skyrend {

// The new model belongs to the caller. An empty player handle is passed on as null, and the model
// then reads a level of 0.
std::unique_ptr<ILevelTaskModel> UpgradePlayerLevelTask::ToModel() const {
  return std::make_unique<UpgradePlayerLevelTaskModel>(_icon, _player.Get(), _level);
}

void UpgradePlayerLevelTask::Describe(TypeBuilder<UpgradePlayerLevelTask>& type) {
  type.Field("_icon", &UpgradePlayerLevelTask::_icon)
      .Field("_player", &UpgradePlayerLevelTask::_player)
      .Field("_level", &UpgradePlayerLevelTask::_level)
      .Check([](const UpgradePlayerLevelTask& t, CheckContext& c) {
        // The target is the divisor of the model's progress, and at 0 the task would be complete
        // even without a helicopter.
        if (t._level < 1) c.Problem("_level", "must be at least 1");
      })
      .PlacedCheck([](const UpgradePlayerLevelTask&, CheckContext& c) {
        if (!c.Authored("_player")) c.Problem("_player", "an upgrade task needs the helicopter it watches");
      });
}

}  // namespace skyrend
