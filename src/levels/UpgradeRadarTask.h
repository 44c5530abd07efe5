/*
 * Holds the authored icon, radar menu and target level, which is 2 unless set; ToModel hands them
 * to a new model that does the watching.
 */
#pragma once
// A level task: raise the radar to a level.
#include <memory>

#include "levels/ILevelTask.h"

#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Sprite.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class RadarMenu;

class UpgradeRadarTask final : public Behaviour, public ILevelTask {
 public:
  SKYREND_COMPONENT_NAME(UpgradeRadarTask)

  std::unique_ptr<ILevelTaskModel> ToModel() const override;

  static void Describe(TypeBuilder<UpgradeRadarTask>& type);

 private:
  Sprite _icon;
  Handle<RadarMenu> _radar;
  int _level = 2;
};

}  // namespace skyrend
