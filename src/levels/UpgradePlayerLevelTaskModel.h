/*
 * Describes a task whose progress is read live from the helicopter, so the model stores only its
 * target and whether it is listening.
 */
#pragma once
// Watches the helicopter's overall level until it reaches a target; the upgrade model persists itself.
#include <string>
#include <tuple>

#include "levels/ILevelTaskModel.h"
#include "platform/json/JsonSerializableAs.h"
#include "platform/scene/Handle.h"

namespace skyrend {

class Helicopter;

class UpgradePlayerLevelTaskModel final
    : public JsonSerializableAs<UpgradePlayerLevelTaskModel, ILevelTaskModel> {
 public:
  UpgradePlayerLevelTaskModel(Sprite icon, Helicopter* player, int level);
  ~UpgradePlayerLevelTaskModel() override;
  // Copying is barred because the subscription is tied to this object's address and _listening
  // would be wrong in the copy.
  UpgradePlayerLevelTaskModel(const UpgradePlayerLevelTaskModel&) = delete;
  UpgradePlayerLevelTaskModel& operator=(const UpgradePlayerLevelTaskModel&) = delete;

  Event<>& Completed() override { return _completed; }
  Event<>& Updated() override { return _updated; }
  // A level above the target counts too, so a player who is ahead is not held up.
  bool IsCompleted() const override { return CurrentValue() >= _level; }
  const Sprite& Icon() const override { return _icon; }
  float Progress() const override;
  std::string Description() const override;
  std::string Status() const override;
  void Enable() override;

  int CurrentValue() const;

 private:
  void OnModifiersChanged();
  void StopListening();

  Sprite _icon;
  Handle<Helicopter> _player;
  int _level;
  bool _listening = false;
  Event<> _completed;
  Event<> _updated;

 public:
  // Empty on purpose: no counter is kept here, and a model built anew gets its progress from the
  // helicopter's level.
  static constexpr auto JsonFields = std::make_tuple();
};

}  // namespace skyrend
