#pragma once
// Counts deaths of the level's enemies whose creature level is at least the minimum.
#include <string>
#include <tuple>

#include "levels/ILevelTaskModel.h"
#include "platform/json/JsonSerializableAs.h"
#include "platform/scene/Handle.h"

namespace skyrend {

class Level;
class Monster;

class KillEnemyTaskModel final : public JsonSerializableAs<KillEnemyTaskModel, ILevelTaskModel> {
 public:
  KillEnemyTaskModel(Sprite icon, Level* level, int enemiesCount, int minLevel);
  ~KillEnemyTaskModel() override;
  KillEnemyTaskModel(const KillEnemyTaskModel&) = delete;
  KillEnemyTaskModel& operator=(const KillEnemyTaskModel&) = delete;

  Event<>& Completed() override { return _completed; }
  Event<>& Updated() override { return _updated; }
  bool IsCompleted() const override { return _killedEnemiesCount >= _enemiesCount; }
  const Sprite& Icon() const override { return _icon; }
  float Progress() const override;
  std::string Description() const override;
  std::string Status() const override;
  void Enable() override;

  int KilledEnemiesCount() const { return _killedEnemiesCount; }

 private:
  void OnEnemyDied(Monster& monster);
  void StopListening();

  Sprite _icon;
  Handle<Level> _level;
  int _enemiesCount;
  int _minLevel;
  int _killedEnemiesCount = 0;
  bool _listening = false;
  Event<> _completed;
  Event<> _updated;

 public:
  static constexpr auto JsonFields =
      std::make_tuple(JsonField("_killedEnemiesCount", &KillEnemyTaskModel::_killedEnemiesCount).AtLeast(0));
};

}  // namespace skyrend
