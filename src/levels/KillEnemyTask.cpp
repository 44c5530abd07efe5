/*
 * Turns a kill task's authored settings into the model that counts the deaths, and declares those
 * settings with their checks.
 */
#include "levels/KillEnemyTask.h"

#include "levels/KillEnemyTaskModel.h"
#include "levels/Level.h"
#include "platform/content/TypeBuilder.h"

namespace skyrend {

std::unique_ptr<ILevelTaskModel> KillEnemyTask::ToModel() const {
  // Without a level the model never subscribes, so its count could not grow.
  return std::make_unique<KillEnemyTaskModel>(_icon, _level.Get(), _enemiesCount, _minLevel);
}

void KillEnemyTask::Describe(TypeBuilder<KillEnemyTask>& type) {
  type.Field("_icon", &KillEnemyTask::_icon)
      .Field("_level", &KillEnemyTask::_level)
      .Field("_enemiesCount", &KillEnemyTask::_enemiesCount)
      .Field("_minLevel", &KillEnemyTask::_minLevel)
      .Check([](const KillEnemyTask& t, CheckContext& c) {
        // The progress is the count over this number.
        if (t._enemiesCount < 1) c.Problem("_enemiesCount", "must be at least 1");
      })
      .PlacedCheck([](const KillEnemyTask&, CheckContext& c) {
        // Asked of the placed task only, not in the general check above.
        if (!c.Authored("_level")) c.Problem("_level", "a kill task needs the level whose enemies it counts");
      });
}

}  // namespace skyrend
