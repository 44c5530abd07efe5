/*
 * Makes the level components and the upgrade track enum known to the type registry in a single
 * call. A new component of this folder has to be added to the list for this call to register it.
 */
#include "levels/LevelsTypes.h"

#include "levels/EnemiesCount.h"
#include "levels/HudLayout.h"
#include "levels/HudMessages.h"
#include "levels/KillEnemyTask.h"
#include "levels/Level.h"
#include "levels/LevelButton.h"
#include "levels/LevelTasks.h"
#include "levels/LevelsMenu.h"
#include "levels/SceneTransition.h"
#include "levels/SellBoxesTask.h"
#include "levels/TaskView.h"
#include "levels/UpgradeDetailType.h"
#include "levels/UpgradePlayerLevelTask.h"
#include "levels/UpgradePlayerTask.h"
#include "levels/UpgradeRadarTask.h"
#include "platform/content/TypeRegistry.h"

namespace skyrend {

void RegisterLevelsTypes(TypeRegistry& types) {
  // Pairs each enumerator with its text name, since C++ enumerators carry no text that could be
  // looked up here. A new track therefore needs a pair in this list as well as an enumerator, and
  // also a case in the switches of UpgradePlayerTaskModel.
  types.AddEnum<UpgradeDetailType>("UpgradeDetailType", {{"Health", UpgradeDetailType::Health},
                                                         {"Damage", UpgradeDetailType::Damage},
                                                         {"Cargo", UpgradeDetailType::Cargo},
                                                         {"Speed", UpgradeDetailType::Speed}});
  types.AddComponent<Level>();
  types.AddComponent<EnemiesCount>();
  types.AddComponent<HudLayout>();
  types.AddComponent<HudMessages>();
  types.AddComponent<LevelsMenu>();
  types.AddComponent<LevelButton>();
  types.AddComponent<SceneTransition>();
  types.AddComponent<LevelTasks>();
  types.AddComponent<TaskView>();
  types.AddComponent<KillEnemyTask>();
  types.AddComponent<SellBoxesTask>();
  types.AddComponent<UpgradePlayerTask>();
  types.AddComponent<UpgradePlayerLevelTask>();
  types.AddComponent<UpgradeRadarTask>();
}

}  // namespace skyrend
