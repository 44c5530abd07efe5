#pragma once
// Watches the radar menu until the radar stands exactly at a level; the menu persists the level itself.
#include <string>
#include <tuple>

#include "levels/ILevelTaskModel.h"
#include "platform/json/JsonSerializableAs.h"
#include "platform/scene/Handle.h"

namespace skyrend {

class RadarMenu;

class UpgradeRadarTaskModel final : public JsonSerializableAs<UpgradeRadarTaskModel, ILevelTaskModel> {
 public:
  UpgradeRadarTaskModel(Sprite icon, RadarMenu* radar, int level);
  ~UpgradeRadarTaskModel() override;
  UpgradeRadarTaskModel(const UpgradeRadarTaskModel&) = delete;
  UpgradeRadarTaskModel& operator=(const UpgradeRadarTaskModel&) = delete;

  Event<>& Completed() override { return _completed; }
  Event<>& Updated() override { return _updated; }
  // Exactly the target: a radar already past it neither skips nor completes the task.
  bool IsCompleted() const override { return CurrentValue() == _level; }
  const Sprite& Icon() const override { return _icon; }
  float Progress() const override;
  std::string Description() const override;
  std::string Status() const override;
  void Enable() override;

  // The radar level counted from 1.
  int CurrentValue() const;

 private:
  void OnRadarUpgraded();
  void StopListening();

  Sprite _icon;
  Handle<RadarMenu> _radar;
  int _level;
  bool _listening = false;
  Event<> _completed;
  Event<> _updated;

 public:
  static constexpr auto JsonFields = std::make_tuple();
};

}  // namespace skyrend
