#pragma once
// Watches the radar menu until the radar stands exactly at a level; the menu persists the level itself.
#include <tuple>

#include "levels/ReachLevelTaskModel.h"
#include "platform/json/JsonSerializableAs.h"

namespace skyrend {

class RadarMenu;

class UpgradeRadarTaskModel final
    : public JsonSerializableAs<UpgradeRadarTaskModel, ReachLevelTaskModel<RadarMenu>> {
 public:
  UpgradeRadarTaskModel(Sprite icon, RadarMenu* radar, int level);

  // Exactly the target: a radar already past it neither skips nor completes the task.
  bool IsCompleted() const override { return CurrentValue() == Goal(); }
  // The radar level counted from 1.
  int CurrentValue() const override;

  static constexpr auto JsonFields = std::make_tuple();
};

}  // namespace skyrend
