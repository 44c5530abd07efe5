#pragma once
// The radar shop: each level bought pushes the cloud cover further out. The level reached is saved per
// level scene (choosing a level on the map erases it). The menu starts hidden; its zone opens it.
#include <vector>

#include "core/IZoneMenu.h"
#include "helicopter/RadarLevel.h"
#include "platform/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Button;
class Radar;
class TextLabel;
class Wallet;

class RadarMenu final : public Behaviour, public IZoneMenu {
 public:
  SKYREND_COMPONENT_NAME(RadarMenu)

  void Activate() override;
  void Deactivate() override;
  // Index into the level list of the radar level reached.
  int CurrentLevel() const { return _currentLevel; }
  // After each level bought.
  Event<> Upgraded;

  static void Describe(TypeBuilder<RadarMenu>& type);

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  void OnCloseClicked();
  void OnUpgradeClicked();
  void Refresh();
  bool IsMaxed() const;

  Handle<Button> _closeButton;
  Handle<Button> _upgradeButton;
  Handle<TextLabel> _level;
  Handle<TextLabel> _price;
  Handle<Wallet> _wallet;
  Handle<Radar> _radar;
  std::vector<RadarLevel> _levels;

  int _currentLevel = 0;
};

}  // namespace skyrend
