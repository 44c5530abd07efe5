/*
 * Follows the radar menu's level and reports when it equals the target. Enable completes the task
 * at once or subscribes to Upgraded, after which OnRadarUpgraded checks each upgrade and
 * StopListening ends the subscription on completion or destruction.
 */
#include "levels/UpgradeRadarTaskModel.h"

#include <fmt/format.h>

#include "helicopter/RadarMenu.h"

namespace skyrend {

UpgradeRadarTaskModel::UpgradeRadarTaskModel(Sprite icon, RadarMenu* radar, int level)
    : _icon(std::move(icon)), _radar(radar), _level(level) {}

UpgradeRadarTaskModel::~UpgradeRadarTaskModel() {
  StopListening();
}

int UpgradeRadarTaskModel::CurrentValue() const {
  const RadarMenu* radar = _radar.Get();
  // The menu's level is shifted by one: its level 0 reads as 1, and so does a missing menu. With a
  // target of 2, Progress then starts at 0.5.
  return (radar ? radar->CurrentLevel() : 0) + 1;
}

float UpgradeRadarTaskModel::Progress() const {
  return static_cast<float>(CurrentValue()) / static_cast<float>(_level);
}

std::string UpgradeRadarTaskModel::Description() const {
  return fmt::format("Upgrade radar to {0} level", _level);
}

std::string UpgradeRadarTaskModel::Status() const {
  return fmt::format("{0} / {1}", CurrentValue(), _level);
}

void UpgradeRadarTaskModel::Enable() {
  if (IsCompleted()) {
    _completed.Raise();
    return;
  }
  if (RadarMenu* radar = _radar.Get()) {
    radar->Upgraded.Subscribe(this, &UpgradeRadarTaskModel::OnRadarUpgraded);
    _listening = true;
  }
}

void UpgradeRadarTaskModel::OnRadarUpgraded() {
  if (CurrentValue() == _level) {
    StopListening();
    _completed.Raise();
  }
  // Raised for the completing upgrade too, after Completed, so a display can refresh to the final
  // status.
  _updated.Raise();
}

void UpgradeRadarTaskModel::StopListening() {
  if (!_listening) return;
  _listening = false;
  if (RadarMenu* radar = _radar.Get())
    radar->Upgraded.Unsubscribe(this, &UpgradeRadarTaskModel::OnRadarUpgraded);
}

}  // namespace skyrend
