#pragma once
// A level task: raise one upgrade track of the helicopter to a level.
#include <memory>

#include "levels/ILevelTask.h"
#include "levels/UpgradeDetailType.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Sprite.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Helicopter;

class UpgradePlayerTask final : public Behaviour, public ILevelTask {
 public:
  SKYREND_COMPONENT_NAME(UpgradePlayerTask)

  std::unique_ptr<ILevelTaskModel> ToModel() const override;

  static void Describe(TypeBuilder<UpgradePlayerTask>& type);

 private:
  Sprite _icon;
  Handle<Helicopter> _player;
  UpgradeDetailType _detailType = UpgradeDetailType::Health;
  int _level = 2;
};

}  // namespace skyrend
