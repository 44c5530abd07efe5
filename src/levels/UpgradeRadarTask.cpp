/*
 * Turns the authored fields into a fresh UpgradeRadarTaskModel and declares those fields, with
 * their content checks, to the type builder.
 */
#include "levels/UpgradeRadarTask.h"

#include "helicopter/RadarMenu.h"
#include "levels/UpgradeRadarTaskModel.h"
#include "platform/content/TypeBuilder.h"

namespace skyrend {

std::unique_ptr<ILevelTaskModel> UpgradeRadarTask::ToModel() const {
  return std::make_unique<UpgradeRadarTaskModel>(_icon, _radar.Get(), _level);
}

void UpgradeRadarTask::Describe(TypeBuilder<UpgradeRadarTask>& type) {
  type.Field("_icon", &UpgradeRadarTask::_icon)
      .Field("_radar", &UpgradeRadarTask::_radar)
      .Field("_level", &UpgradeRadarTask::_level)
      .Check([](const UpgradeRadarTask& t, CheckContext& c) {
        // The model divides by this level in Progress, so 0 must not get that far.
        if (t._level < 1) c.Problem("_level", "must be at least 1");
      })
      .PlacedCheck([](const UpgradeRadarTask&, CheckContext& c) {
        if (!c.Authored("_radar")) c.Problem("_radar", "a radar task needs the radar menu it watches");
      });
}

}  // namespace skyrend
