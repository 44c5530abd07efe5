#pragma once
// Watches one upgrade track of the helicopter until it reaches a level; the track persists itself.
#include <string>
#include <tuple>

#include "levels/ILevelTaskModel.h"
#include "levels/UpgradeDetailType.h"
#include "platform/json/JsonSerializableAs.h"
#include "platform/scene/Handle.h"

namespace skyrend {

class Helicopter;

class UpgradePlayerTaskModel final : public JsonSerializableAs<UpgradePlayerTaskModel, ILevelTaskModel> {
 public:
  UpgradePlayerTaskModel(Sprite icon, Helicopter* player, UpgradeDetailType detailType, int level);
  ~UpgradePlayerTaskModel() override;
  UpgradePlayerTaskModel(const UpgradePlayerTaskModel&) = delete;
  UpgradePlayerTaskModel& operator=(const UpgradePlayerTaskModel&) = delete;

  Event<>& Completed() override { return _completed; }
  Event<>& Updated() override { return _updated; }
  bool IsCompleted() const override { return CurrentValue() >= _level; }
  const Sprite& Icon() const override { return _icon; }
  float Progress() const override;
  std::string Description() const override;
  std::string Status() const override;
  void Enable() override;

  // The track's level; -1 for a type that names no track.
  int CurrentValue() const;

 private:
  void OnModifiersChanged();
  void StopListening();

  Sprite _icon;
  Handle<Helicopter> _player;
  UpgradeDetailType _detailType;
  int _level;
  bool _listening = false;
  Event<> _completed;
  Event<> _updated;

 public:
  static constexpr auto JsonFields = std::make_tuple();
};

}  // namespace skyrend
