#pragma once
// Watches the helicopter's overall level until it reaches a target; the upgrade model persists itself.
#include <tuple>

#include "levels/ReachLevelTaskModel.h"
#include "platform/json/JsonSerializableAs.h"

namespace skyrend {

class Helicopter;

class UpgradePlayerLevelTaskModel final
    : public JsonSerializableAs<UpgradePlayerLevelTaskModel, ReachLevelTaskModel<Helicopter>> {
 public:
  UpgradePlayerLevelTaskModel(Sprite icon, Helicopter* player, int level);

  int CurrentValue() const override;

  // Empty on purpose: no counter is kept here, and a model built anew gets its progress from the
  // helicopter's level.
  static constexpr auto JsonFields = std::make_tuple();
};

}  // namespace skyrend
