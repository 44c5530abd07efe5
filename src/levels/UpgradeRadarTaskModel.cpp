/*
 * Adds one to the radar menu's own level to get the task's current value; with no radar to watch
 * it reads 1.
 */
#include "levels/UpgradeRadarTaskModel.h"

#include "helicopter/RadarMenu.h"

namespace skyrend {

UpgradeRadarTaskModel::UpgradeRadarTaskModel(Sprite icon, RadarMenu* radar, int level)
    : JsonSerializableAs(std::move(icon), radar, &RadarMenu::Upgraded, "radar", level) {}

int UpgradeRadarTaskModel::CurrentValue() const {
  const RadarMenu* radar = Watched();
  return (radar ? radar->CurrentLevel() : 0) + 1;
}

}  // namespace skyrend
