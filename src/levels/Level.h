#pragma once
// The hub of one level scene: its enemies, its task list and the player's helicopter. It forwards enemy
// deaths as one event, turns the finished task list into Completed, asks for the levels map when the
// choose-level button is pressed, and brings the player back after death behind a death camera. Initialize
// gives every enemy a floating health bar and reports the level start.
#include <vector>

#include "core/DamageSource.h"
#include "core/IStartableLevel.h"
#include "platform/Event.h"
#include "platform/content/TemplateRef.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Routine.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Button;
class Helicopter;
class LevelTasks;
class Monster;
class MonsterMovement;
class SceneObject;
class VirtualCamera;

class Level final : public Behaviour, public IStartableLevel {
 public:
  static constexpr int DeathCamPriority = 10;
  static constexpr float ReviveDelay = 2.0f;
  SKYREND_COMPONENT_NAME(Level)

  const std::vector<Handle<MonsterMovement>>& Enemies() const { return _enemies; }
  bool IsCompleted() const;
  LevelTasks* Tasks() const { return _tasks.Get(); }
  int LevelNum() const { return _levelNum; }
  bool IsInitialized() const { return _inited; }
  Helicopter* Player() const { return _player.Get(); }
  Button* ChooseLevelButton() const { return _chooseLevelButton.Get(); }

  // Once per level; later calls do nothing.
  void Initialize();
  // The game was started with this level already loaded.
  void GameStarted() override;

  // An enemy of the list died, whatever killed it.
  Event<Monster&> EnemyDied;
  Event<> LevelsMapRequested;
  Event<> Completed;

  // The creature of an enemy entry, also before the entry's own creation hook has run.
  static Monster* MonsterOf(const MonsterMovement& enemy);

  static void Describe(TypeBuilder<Level>& type);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnChooseLevelClicked();
  void OnTasksCompleted();
  void OnPlayerDied();
  void OnEnemyDied(Monster& monster, DamageSource source);
  // The monsters `_enemies` names, each once, in the order first named: a monster named twice still has one
  // health bar and counts one kill, and a long list costs its length, not its length squared (every
  // subscription copies the event's list of subscribers).
  std::vector<Monster*> DistinctEnemies() const;
  Routine Revive(float delay);

  std::vector<Handle<MonsterMovement>> _enemies;
  int _levelNum = 1;
  Handle<Button> _chooseLevelButton;
  Handle<LevelTasks> _tasks;
  Handle<Helicopter> _player;
  TemplateRef _healthBarTemplate;
  Handle<SceneObject> _healthBarsRoot;
  Handle<VirtualCamera> _deathCam;
  // Resource boxes made asleep when the level loads, so the first deaths reuse them instead of building.
  TemplateRef _resourceTemplate;
  int _pooledResources = 48;

  bool _inited = false;
};

}  // namespace skyrend
