/*
 * Turns the level's enemy deaths into progress on a kill goal: the constructor hands the base the
 * level's EnemyDied event, and Hear decides which deaths count.
 */
#include "levels/KillEnemyTaskModel.h"

#include <fmt/format.h>

#include "core/SavedValue.h"
#include "levels/Level.h"
#include "monsters/Monster.h"

namespace skyrend {

KillEnemyTaskModel::KillEnemyTaskModel(Sprite icon, Level* level, int enemiesCount, int minLevel)
    : JsonSerializableAs(std::move(icon), level, &Level::EnemyDied, enemiesCount), _minLevel(minLevel) {}

std::string KillEnemyTaskModel::Description() const {
  if (Goal() == 1) return fmt::format("Kill {0} level 1 enemy", _minLevel);
  return fmt::format("Kill {0} level {1} enemies", _minLevel, Goal());
}

// With a minimum of 2, a level 1 monster leaves the count alone and a level 3 one adds 1.
void KillEnemyTaskModel::Hear(Monster& monster) {
  if (monster.Level() >= _minLevel) _killedEnemiesCount = SaturatingAdd(_killedEnemiesCount, 1);
}

}  // namespace skyrend
