#include "levels/SellBoxesTaskModel.h"

#include <fmt/format.h>

#include "core/SavedValue.h"
#include "helicopter/Helicopter.h"

namespace skyrend {

SellBoxesTaskModel::SellBoxesTaskModel(Sprite icon, Helicopter* player, int boxesCount)
    : _icon(std::move(icon)), _player(player), _boxesCount(boxesCount) {}

SellBoxesTaskModel::~SellBoxesTaskModel() {
  StopListening();
}

float SellBoxesTaskModel::Progress() const {
  return static_cast<float>(_selledBoxesCount) / static_cast<float>(_boxesCount);
}

std::string SellBoxesTaskModel::Description() const {
  return fmt::format("Sell {0} barrels", _boxesCount);
}

std::string SellBoxesTaskModel::Status() const {
  return fmt::format("{0} / {1}", _selledBoxesCount, _boxesCount);
}

void SellBoxesTaskModel::Enable() {
  if (IsCompleted()) {
    _completed.Raise();
    return;
  }
  if (Helicopter* player = _player.Get()) {
    player->CargoChanged.Subscribe(this, &SellBoxesTaskModel::OnCargoChanged);
    _listening = true;
  }
}

void SellBoxesTaskModel::OnCargoChanged(int difference, CauseType cause) {
  // A sale arrives as minus the boxes sold.
  if (cause == CauseType::Sell) _selledBoxesCount = SaturatingAdd(_selledBoxesCount, -difference);
  if (_selledBoxesCount >= _boxesCount) {
    StopListening();
    _completed.Raise();
  }
  _updated.Raise();
}

void SellBoxesTaskModel::StopListening() {
  if (!_listening) return;
  _listening = false;
  if (Helicopter* player = _player.Get())
    player->CargoChanged.Unsubscribe(this, &SellBoxesTaskModel::OnCargoChanged);
}

}  // namespace skyrend
