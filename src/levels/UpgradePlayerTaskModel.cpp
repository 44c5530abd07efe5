/*
 * Follows one upgrade track of the helicopter and reports when it reaches the target level. Enable
 * either completes the task at once or subscribes to ModifiersChanged; from then on
 * OnModifiersChanged compares the level again on each change. CurrentValue reads the level afresh,
 * so progress, status and completion agree without a cached copy.
 */
#include "levels/UpgradePlayerTaskModel.h"

#include <fmt/format.h>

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
  // Reached for a value outside the four tracks; the description then has an empty name.
  return "";
}
}  // namespace

UpgradePlayerTaskModel::UpgradePlayerTaskModel(Sprite icon, Helicopter* player, UpgradeDetailType detailType,
                                               int level)
    : _icon(std::move(icon)), _player(player), _detailType(detailType), _level(level) {}

UpgradePlayerTaskModel::~UpgradePlayerTaskModel() {
  // The event holds this object as its subscriber, so the subscription must end before the object
  // does.
  StopListening();
}

int UpgradePlayerTaskModel::CurrentValue() const {
  const Helicopter* player = _player.Get();
  const HelicopterModifiers* modifiers = player ? player->Modifiers() : nullptr;
  // Without a helicopter or its modifiers the track counts as level 0, unlike the -1 for an
  // unknown track.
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
  return -1;
}

float UpgradePlayerTaskModel::Progress() const {
  // Cast first, or 3 of 4 would divide as integers to 0 instead of 0.75. Not capped: level 5 of 4
  // gives 1.25.
  return static_cast<float>(CurrentValue()) / static_cast<float>(_level);
}

std::string UpgradePlayerTaskModel::Description() const {
  return fmt::format("Upgrade player {0} to {1} level", TrackName(_detailType), _level);
}

std::string UpgradePlayerTaskModel::Status() const {
  return fmt::format("{0} / {1}", CurrentValue(), _level);
}

void UpgradePlayerTaskModel::Enable() {
  if (IsCompleted()) {
    // Raised inside the call, so whoever wants to hear it must subscribe to Completed before
    // calling Enable.
    _completed.Raise();
    return;
  }
  if (Helicopter* player = _player.Get()) {
    player->ModifiersChanged.Subscribe(this, &UpgradePlayerTaskModel::OnModifiersChanged);
    _listening = true;
  }
}

void UpgradePlayerTaskModel::OnModifiersChanged() {
  if (IsCompleted()) {
    // Unsubscribing first keeps a further upgrade made by a Completed handler from completing the
    // task twice.
    StopListening();
    _completed.Raise();
  }
  _updated.Raise();
}

void UpgradePlayerTaskModel::StopListening() {
  if (!_listening) return;
  _listening = false;
  if (Helicopter* player = _player.Get())
    player->ModifiersChanged.Unsubscribe(this, &UpgradePlayerTaskModel::OnModifiersChanged);
}

}  // namespace skyrend
