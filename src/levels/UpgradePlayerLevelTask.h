/*
 * Holds the authored settings of a level-up task and passes them to a new
 * UpgradePlayerLevelTaskModel; progress lives in the model and the helicopter.
 */
#pragma once
// A level task: raise the helicopter's overall level.
#include <memory>

#include "levels/ILevelTask.h"

#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Sprite.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Helicopter;

class UpgradePlayerLevelTask final : public Behaviour, public ILevelTask {
 public:
  SKYREND_COMPONENT_NAME(UpgradePlayerLevelTask)

  std::unique_ptr<ILevelTaskModel> ToModel() const override;

  static void Describe(TypeBuilder<UpgradePlayerLevelTask>& type);

 private:
  Sprite _icon;
  Handle<Helicopter> _player;
  // The target used when content sets none.
  int _level = 2;
};

}  // namespace skyrend
