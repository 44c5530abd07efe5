/*
 * Ties a level's enemies, player, task list and camera together by subscribing to their events
 * while enabled and passing them on as the level's own. An enemy's death goes out through
 * EnemyDied, the finished task list through Completed and the button's click through
 * LevelsMapRequested. The player's death is handled here instead, by a routine that waits and then
 * revives. Health bars and the start report come from Initialize, apart from the enable and
 * disable cycle.
 */
#include "levels/Level.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_set>

#include "core/AnalyticsExtensions.h"
#include "helicopter/Helicopter.h"
#include "levels/LevelTasks.h"
#include "monsters/Monster.h"
#include "monsters/MonsterHealthBar.h"
#include "monsters/MonsterMovement.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/content/ContentLimits.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/TemplatePool.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"

namespace skyrend {

// A level whose task list is not set, or is gone, counts as not completed.
bool Level::IsCompleted() const {
  const LevelTasks* tasks = _tasks.Get();
  return tasks && tasks->IsCompleted();
}

Monster* Level::MonsterOf(const MonsterMovement& enemy) {
  if (Monster* m = enemy.GetMonster()) return m;
  return enemy.Owner().GetComponent<Monster>();
}

// The set's insert reports whether the monster is new, so entries A, B, A give A, B. Entries whose
// handle is empty or that have no monster are left out.
std::vector<Monster*> Level::DistinctEnemies() const {
  std::vector<Monster*> monsters;
  std::unordered_set<const Monster*> seen;
  for (const auto& enemy : _enemies)
    if (const MonsterMovement* movement = enemy.Get())
      if (Monster* monster = MonsterOf(*movement); monster && seen.insert(monster).second)
        monsters.push_back(monster);
  return monsters;
}

// The flag is set before the work, so a second call, even one made while the first is running,
// adds no second set of bars and sends no second start event. Without a bar template the event is
// still sent.
void Level::Initialize() {
  if (_inited) return;
  _inited = true;
  if (const Template* bar = _healthBarTemplate.Get()) {
    for (Monster* monster : DistinctEnemies()) {
      SceneObject& copy = GetWorld().Instantiate(*bar, _healthBarsRoot.Get());
      if (auto* healthBar = copy.GetComponent<MonsterHealthBar>()) healthBar->Initialize(*monster);
    }
  }
  AnalyticsExtensions::SendLevelStartEvent(GetWorld(), _levelNum);
}

void Level::GameStarted() {
  Initialize();
}

void Level::OnCreate() {
  if (const Template* box = _resourceTemplate.Get()) {
    // Boxes nobody collects must not pile up for ever: past the pooled number the oldest lying box is taken
    // up and dropped again where the new one falls.
    TemplatePool& pool = GetWorld().System<TemplatePool>();
    pool.Warm(*box, _pooledResources);
    pool.Limit(*box, _pooledResources);
  }
}

// Each subscription here needs its counterpart in OnDisable, or a level that is disabled and
// enabled again would be subscribed twice and hear one death as two.
void Level::OnEnable() {
  if (Button* button = _chooseLevelButton.Get())
    button->Clicked.Subscribe(this, &Level::OnChooseLevelClicked);
  if (LevelTasks* tasks = _tasks.Get()) tasks->Completed.Subscribe(this, &Level::OnTasksCompleted);
  if (Helicopter* player = _player.Get()) player->Died.Subscribe(this, &Level::OnPlayerDied);
  for (Monster* monster : DistinctEnemies()) monster->Died.Subscribe(this, &Level::OnEnemyDied);
}

void Level::OnDisable() {
  if (Button* button = _chooseLevelButton.Get())
    button->Clicked.Unsubscribe(this, &Level::OnChooseLevelClicked);
  if (LevelTasks* tasks = _tasks.Get()) tasks->Completed.Unsubscribe(this, &Level::OnTasksCompleted);
  if (Helicopter* player = _player.Get()) player->Died.Unsubscribe(this, &Level::OnPlayerDied);
  for (Monster* monster : DistinctEnemies()) monster->Died.Unsubscribe(this, &Level::OnEnemyDied);
}

void Level::OnChooseLevelClicked() {
  LevelsMapRequested.Raise();
}

void Level::OnTasksCompleted() {
  Completed.Raise();
}

// The death camera's priority goes up at once and back to 0 in Revive. HudMessages starts its
// countdown from the same ReviveDelay, so a different delay here would put the two out of step.
void Level::OnPlayerDied() {
  if (VirtualCamera* cam = _deathCam.Get()) cam->SetPriority(DeathCamPriority);
  StartRoutine(Revive(ReviveDelay));
}

// What caused the damage is dropped here: listeners such as the kill task get just the monster.
void Level::OnEnemyDied(Monster& monster, DamageSource) {
  EnemyDied.Raise(monster);
}

// Both handles are read after the wait, not before it, because the camera or the helicopter may be
// gone by the time the delay has passed.
Routine Level::Revive(float delay) {
  co_await WaitForSeconds{delay};
  if (VirtualCamera* cam = _deathCam.Get()) cam->SetPriority(0);
  if (Helicopter* player = _player.Get()) player->Revive();
}

void Level::Describe(TypeBuilder<Level>& type) {
  type.Field("_enemies", &Level::_enemies)
      .Field("_levelNum", &Level::_levelNum)
      .Field("_chooseLevelButton", &Level::_chooseLevelButton)
      .Field("_tasks", &Level::_tasks)
      .Field("_player", &Level::_player)
      .Field("_healthBarTemplate", &Level::_healthBarTemplate)
      .Field("_healthBarsRoot", &Level::_healthBarsRoot)
      .Field("_deathCam", &Level::_deathCam)
      .Field("_resourceTemplate", &Level::_resourceTemplate)
      .Field("_pooledResources", &Level::_pooledResources)
      .PlacedCheck([](const Level& l, CheckContext& c) {
        if (!c.Authored("_tasks")) c.Problem("_tasks", "a level needs its task list");
        if (!c.Authored("_player")) c.Problem("_player", "a level needs the player's helicopter");
        // Both ends are allowed: 0 passes, and so does exactly MaxPooledObjects.
        if (l._pooledResources < 0) c.Problem("_pooledResources", "must not be below 0");
        if (l._pooledResources > ContentLimits::MaxPooledObjects)
          c.Problem("_pooledResources", fmt::format("{} is more than a pool may keep ({} at most)",
                                                    l._pooledResources, ContentLimits::MaxPooledObjects));
      });
}

}  // namespace skyrend
