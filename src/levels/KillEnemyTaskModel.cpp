#include "levels/KillEnemyTaskModel.h"

#include <fmt/format.h>

#include "core/SavedValue.h"
#include "levels/Level.h"
#include "monsters/Monster.h"

namespace skyrend {

KillEnemyTaskModel::KillEnemyTaskModel(Sprite icon, Level* level, int enemiesCount, int minLevel)
    : _icon(std::move(icon)), _level(level), _enemiesCount(enemiesCount), _minLevel(minLevel) {}

KillEnemyTaskModel::~KillEnemyTaskModel() {
  // The model is no engine object: a level that outlives it must not call into freed memory.
  StopListening();
}

float KillEnemyTaskModel::Progress() const {
  return static_cast<float>(_killedEnemiesCount) / static_cast<float>(_enemiesCount);
}

std::string KillEnemyTaskModel::Description() const {
  if (_enemiesCount == 1) return fmt::format("Kill {0} level 1 enemy", _minLevel);
  return fmt::format("Kill {0} level {1} enemies", _minLevel, _enemiesCount);
}

std::string KillEnemyTaskModel::Status() const {
  return fmt::format("{0} / {1}", _killedEnemiesCount, _enemiesCount);
}

void KillEnemyTaskModel::Enable() {
  if (IsCompleted()) {
    _completed.Raise();
    return;
  }
  if (Level* level = _level.Get()) {
    level->EnemyDied.Subscribe(this, &KillEnemyTaskModel::OnEnemyDied);
    _listening = true;
  }
}

void KillEnemyTaskModel::OnEnemyDied(Monster& monster) {
  if (monster.Level() >= _minLevel) _killedEnemiesCount = SaturatingAdd(_killedEnemiesCount, 1);
  if (_killedEnemiesCount >= _enemiesCount) {
    StopListening();
    _completed.Raise();
  }
  _updated.Raise();
}

void KillEnemyTaskModel::StopListening() {
  if (!_listening) return;
  _listening = false;
  if (Level* level = _level.Get()) level->EnemyDied.Unsubscribe(this, &KillEnemyTaskModel::OnEnemyDied);
}

}  // namespace skyrend
