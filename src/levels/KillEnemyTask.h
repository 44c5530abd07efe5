#pragma once
// A level task: kill a number of the level's enemies of at least a creature level.
#include <memory>

#include "levels/ILevelTask.h"

#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Sprite.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Level;

class KillEnemyTask final : public Behaviour, public ILevelTask {
 public:
  SKYREND_COMPONENT_NAME(KillEnemyTask)

  std::unique_ptr<ILevelTaskModel> ToModel() const override;

  static void Describe(TypeBuilder<KillEnemyTask>& type);

 private:
  Sprite _icon;
  Handle<Level> _level;
  int _enemiesCount = 10;
  int _minLevel = 2;
};

}  // namespace skyrend
