/*
 * Keeps the kill count that its base, bound to Level's event, measures against the goal; the count
 * is the one value named for saving.
 */
#pragma once
// Counts deaths of the level's enemies whose creature level is at least the minimum.
#include <string>
#include <tuple>

#include "levels/GoalTaskModel.h"
#include "platform/json/JsonSerializableAs.h"

namespace skyrend {

class Level;
class Monster;

class KillEnemyTaskModel final
    : public JsonSerializableAs<KillEnemyTaskModel, GoalTaskModel<Level, Monster&>> {
 public:
  KillEnemyTaskModel(Sprite icon, Level* level, int enemiesCount, int minLevel);

  std::string Description() const override;
  int CurrentValue() const override { return _killedEnemiesCount; }

  int KilledEnemiesCount() const { return _killedEnemiesCount; }

 private:
  void Hear(Monster& monster) override;

  int _minLevel;
  int _killedEnemiesCount = 0;

 public:
  // The minimum level is not saved; it comes from the constructor each time. The table stands
  // below the fields because its initializer needs them declared.
  static constexpr auto JsonFields =
      std::make_tuple(JsonField("_killedEnemiesCount", &KillEnemyTaskModel::_killedEnemiesCount).AtLeast(0));
};

}  // namespace skyrend
