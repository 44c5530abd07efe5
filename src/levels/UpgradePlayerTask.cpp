/*
 * Turns an authored upgrade track and target level into a model, and checks the settings in
 * content.
 */
#include "levels/UpgradePlayerTask.h"

#include "helicopter/Helicopter.h"
#include "levels/UpgradePlayerTaskModel.h"
#include "platform/content/TypeBuilder.h"

namespace skyrend {

// Unlike the overall level task, this one also passes the track, for example Cargo with level 2.
// The caller owns the model.
std::unique_ptr<ILevelTaskModel> UpgradePlayerTask::ToModel() const {
  return std::make_unique<UpgradePlayerTaskModel>(_icon, _player.Get(), _detailType, _level);
}

void UpgradePlayerTask::Describe(TypeBuilder<UpgradePlayerTask>& type) {
  type.Field("_icon", &UpgradePlayerTask::_icon)
      .Field("_player", &UpgradePlayerTask::_player)
      .Field("_detailType", &UpgradePlayerTask::_detailType)
      .Field("_level", &UpgradePlayerTask::_level)
      .Check([](const UpgradePlayerTask& t, CheckContext& c) {
        // Keeps zero and negative targets out of content.
        if (t._level < 1) c.Problem("_level", "must be at least 1");
      })
      .PlacedCheck([](const UpgradePlayerTask&, CheckContext& c) {
        // Looks at whether content sets the player, which is the only source of the helicopter
        // handed to the model.
        if (!c.Authored("_player")) c.Problem("_player", "an upgrade task needs the helicopter it watches");
      });
}

}  // namespace skyrend
