/*
 * Compares the helicopter's current level with a target each time it is asked, and listens to
 * ModifiersChanged only to learn when to ask again.
 */
#include "levels/UpgradePlayerLevelTaskModel.h"

#include <fmt/format.h>

#include "helicopter/Helicopter.h"

namespace skyrend {

UpgradePlayerLevelTaskModel::UpgradePlayerLevelTaskModel(Sprite icon, Helicopter* player, int level)
    : _icon(std::move(icon)), _player(player), _level(level) {}

UpgradePlayerLevelTaskModel::~UpgradePlayerLevelTaskModel() {
  StopListening();
}

// A missing helicopter reads as level 0, which is below any target the content check accepts, so
// the task stays open.
int UpgradePlayerLevelTaskModel::CurrentValue() const {
  const Helicopter* player = _player.Get();
  return player ? player->Level() : 0;
}

// Counts from 0, not from the starting level: level 1 with a target of 2 already shows 0.5.
float UpgradePlayerLevelTaskModel::Progress() const {
  return static_cast<float>(CurrentValue()) / static_cast<float>(_level);
}

std::string UpgradePlayerLevelTaskModel::Description() const {
  return fmt::format("Upgrade player to {0} level", _level);
}

std::string UpgradePlayerLevelTaskModel::Status() const {
  return fmt::format("{0} / {1}", CurrentValue(), _level);
}

void UpgradePlayerLevelTaskModel::Enable() {
  // The level may have been reached during an earlier task; the model then completes without
  // subscribing.
  if (IsCompleted()) {
    _completed.Raise();
    return;
  }
  if (Helicopter* player = _player.Get()) {
    player->ModifiersChanged.Subscribe(this, &UpgradePlayerLevelTaskModel::OnModifiersChanged);
    _listening = true;
  }
}

void UpgradePlayerLevelTaskModel::OnModifiersChanged() {
  if (IsCompleted()) {
    // Unsubscribing first keeps further upgrades from completing the task twice.
    StopListening();
    _completed.Raise();
  }
  _updated.Raise();
}

void UpgradePlayerLevelTaskModel::StopListening() {
  if (!_listening) return;
  _listening = false;
  if (Helicopter* player = _player.Get())
    player->ModifiersChanged.Unsubscribe(this, &UpgradePlayerLevelTaskModel::OnModifiersChanged);
}

}  // namespace skyrend
