#pragma once
// Watches one monster (a child of the spawner's object) and revives it at the spawner's origin after a
// countdown, shown in a label that floats over the spawner on screen.
#include <memory>
#include <string>

#include "core/DamageSource.h"
#include "core/Timer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Monster;
class TextLabel;

class MonsterSpawner : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(MonsterSpawner)

  Monster* GetMonster() const { return _monster.Get(); }
  TextLabel* TimeText() const { return _timeText.Get(); }
  const Timer* CountdownTimer() const { return _timer.get(); }

  void Initialize(TextLabel& timeText);

  static void Describe(TypeBuilder<MonsterSpawner>& type);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnFrame(float dt) override;
  void OnAfterFrame(float dt) override;

 private:
  void OnMonsterDied(Monster& monster, DamageSource source);
  void SpawnMonster();
  void ShowLabel(bool shown);

  float _duration = 60.0f;
  Handle<Monster> _monster;
  Handle<TextLabel> _timeText;

  std::unique_ptr<Timer> _timer;
};

}  // namespace skyrend
