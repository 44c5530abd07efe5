/*
 * Measures the goal against the helicopter's overall level, counting a missing helicopter as 0,
 * and rechecks on its ModifiersChanged event.
 */
#include "levels/UpgradePlayerLevelTaskModel.h"

#include "helicopter/Helicopter.h"

namespace skyrend {

UpgradePlayerLevelTaskModel::UpgradePlayerLevelTaskModel(Sprite icon, Helicopter* player, int level)
    : JsonSerializableAs(std::move(icon), player, &Helicopter::ModifiersChanged, "player", level) {}

int UpgradePlayerLevelTaskModel::CurrentValue() const {
  const Helicopter* player = Watched();
  return player ? player->Level() : 0;
}

}  // namespace skyrend
