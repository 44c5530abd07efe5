#pragma once
// The upgrade shop: a buy button, a level label and a price label for each of the helicopter's four
// upgrade tracks (health, damage, cargo, speed). Its zone opens it; the close button hides it.
#include "core/IZoneMenu.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class Button;
class HelicopterModifiers;
class TextLabel;
class Wallet;

class UpgradeMenu final : public Behaviour, public IZoneMenu {
 public:
  enum class Track { Health, Damage, Cargo, Speed };

  SKYREND_COMPONENT_NAME(UpgradeMenu)

  void Activate() override;
  void Deactivate() override;

  static void Describe(TypeBuilder<UpgradeMenu>& type);

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  struct TrackView {
    Button* button;
    TextLabel* level;
    TextLabel* price;
  };

  void OnCloseClicked();
  void OnHealthClicked();
  void OnDamageClicked();
  void OnCargoClicked();
  void OnSpeedClicked();
  void Purchase(Track track);
  void Refresh();
  void Refresh(Track track);
  TrackView ViewOf(Track track) const;
  int LevelOf(Track track) const;
  int PriceOf(Track track) const;

  Handle<HelicopterModifiers> _modifiers;
  Handle<Wallet> _wallet;
  Handle<Button> _closeButton;
  Handle<Button> _healthUpgradeButton;
  Handle<Button> _damageUpgradeButton;
  Handle<Button> _cargoUpgradeButton;
  Handle<Button> _speedUpgradeButton;
  Handle<TextLabel> _healthUpgradeCurrentBonus;
  Handle<TextLabel> _damageUpgradeCurrentBonus;
  Handle<TextLabel> _cargoUpgradeCurrentBonus;
  Handle<TextLabel> _speedUpgradeCurrentBonus;
  Handle<TextLabel> _healthUpgradeCost;
  Handle<TextLabel> _damageUpgradeCost;
  Handle<TextLabel> _cargoUpgradeCost;
  Handle<TextLabel> _speedUpgradeCost;
};

}  // namespace skyrend
