#pragma once
// Watches one upgrade track of the helicopter until it reaches a level; the track persists itself.
#include <tuple>

#include "levels/ReachLevelTaskModel.h"
#include "levels/UpgradeDetailType.h"
#include "platform/json/JsonSerializableAs.h"

namespace skyrend {

class Helicopter;

class UpgradePlayerTaskModel final
    : public JsonSerializableAs<UpgradePlayerTaskModel, ReachLevelTaskModel<Helicopter>> {
 public:
  UpgradePlayerTaskModel(Sprite icon, Helicopter* player, UpgradeDetailType detailType, int level);

  // The track's level; -1 for a type that names no track.
  int CurrentValue() const override;

 private:
  UpgradeDetailType _detailType;

 public:
  static constexpr auto JsonFields = std::make_tuple();
};

}  // namespace skyrend
