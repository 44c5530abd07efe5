/*
 * Measures the goal against one upgrade track of the helicopter, chosen at construction. The track
 * sets both the wording of the task and the level that is read.
 */
#include "levels/UpgradePlayerTaskModel.h"

#include <string>

#include "helicopter/Helicopter.h"
#include "helicopter/HelicopterModifiers.h"

namespace skyrend {

namespace {
const char* TrackName(UpgradeDetailType type) {
  switch (type) {
    case UpgradeDetailType::Health:
      return "Health";
    case UpgradeDetailType::Damage:
      return "Damage";
    case UpgradeDetailType::Cargo:
      return "Cargo";
    case UpgradeDetailType::Speed:
      return "Speed";
  }
  return "";
}
}  // namespace

// The base is built before _detailType is set, so the name comes from the parameter. Damage with
// level 3 reads "Upgrade player Damage to 3 level".
UpgradePlayerTaskModel::UpgradePlayerTaskModel(Sprite icon, Helicopter* player, UpgradeDetailType detailType,
                                               int level)
    : JsonSerializableAs(std::move(icon), player, &Helicopter::ModifiersChanged,
                         std::string("player ") + TrackName(detailType), level),
      _detailType(detailType) {}

int UpgradePlayerTaskModel::CurrentValue() const {
  const Helicopter* player = Watched();
  const HelicopterModifiers* modifiers = player ? player->Modifiers() : nullptr;
  // No helicopter, or one without modifiers, counts as level 0.
  if (!modifiers) return 0;
  switch (_detailType) {
    case UpgradeDetailType::Health:
      return modifiers->HealthLevel();
    case UpgradeDetailType::Damage:
      return modifiers->DamageLevel();
    case UpgradeDetailType::Cargo:
      return modifiers->CargoLevel();
    case UpgradeDetailType::Speed:
      return modifiers->SpeedLevel();
  }
  // Reached when the value matches none of the four tracks.
  return -1;
}

}  // namespace skyrend
