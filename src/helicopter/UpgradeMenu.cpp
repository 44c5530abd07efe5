/*
 * Sells upgrades on four tracks that share one code path. Each button's handler only names its
 * track; Purchase takes the coins, reports the spending and raises the level in
 * HelicopterModifiers, and Refresh redraws from there. ViewOf, LevelOf and PriceOf map a track to
 * its widgets, level and price, so a new track needs a case in each of them, in Purchase and in
 * AnalyticsName, and an entry in Tracks. A negative price means that a track has no further step.
 */
#include "helicopter/UpgradeMenu.h"

#include <fmt/format.h>

#include "core/AnalyticsExtensions.h"
#include "core/PlayGameSound.h"
#include "helicopter/HelicopterModifiers.h"
#include "helicopter/Wallet.h"
#include "platform/content/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace skyrend {

namespace {
// Refresh walks this list; a track missing from it would never have its button or labels updated.
constexpr UpgradeMenu::Track Tracks[] = {UpgradeMenu::Track::Health, UpgradeMenu::Track::Damage,
                                         UpgradeMenu::Track::Cargo, UpgradeMenu::Track::Speed};

// The names the spending report carries.
const char* AnalyticsName(UpgradeMenu::Track track) {
  switch (track) {
    case UpgradeMenu::Track::Health:
      return "Health";
    case UpgradeMenu::Track::Damage:
      return "Damage";
    case UpgradeMenu::Track::Cargo:
      return "Cargo";
    case UpgradeMenu::Track::Speed:
      return "Speed";
  }
  // Reached only by a value that is none of the enumerators.
  return "";
}
}  // namespace

void UpgradeMenu::Activate() {
  Owner().SetActive(true);
}

void UpgradeMenu::Deactivate() {
  Owner().SetActive(false);
}

void UpgradeMenu::OnEnable() {
  if (Button* b = _closeButton.Get()) b->Clicked.Subscribe(this, &UpgradeMenu::OnCloseClicked);
  if (Button* b = _healthUpgradeButton.Get()) b->Clicked.Subscribe(this, &UpgradeMenu::OnHealthClicked);
  if (Button* b = _damageUpgradeButton.Get()) b->Clicked.Subscribe(this, &UpgradeMenu::OnDamageClicked);
  if (Button* b = _cargoUpgradeButton.Get()) b->Clicked.Subscribe(this, &UpgradeMenu::OnCargoClicked);
  if (Button* b = _speedUpgradeButton.Get()) b->Clicked.Subscribe(this, &UpgradeMenu::OnSpeedClicked);
  // The balance may have changed while the menu was hidden, and the buttons' state depends on it,
  // so each opening redraws all tracks.
  Refresh();
}

void UpgradeMenu::OnStart() {
  // Drawn once more to pick up levels or coins that other components set after this menu was
  // enabled.
  Refresh();
}

void UpgradeMenu::OnDisable() {
  // Mirrors OnEnable. The menu is enabled at every opening, so a subscription left behind could
  // make one click buy twice.
  if (Button* b = _closeButton.Get()) b->Clicked.Unsubscribe(this, &UpgradeMenu::OnCloseClicked);
  if (Button* b = _healthUpgradeButton.Get()) b->Clicked.Unsubscribe(this, &UpgradeMenu::OnHealthClicked);
  if (Button* b = _damageUpgradeButton.Get()) b->Clicked.Unsubscribe(this, &UpgradeMenu::OnDamageClicked);
  if (Button* b = _cargoUpgradeButton.Get()) b->Clicked.Unsubscribe(this, &UpgradeMenu::OnCargoClicked);
  if (Button* b = _speedUpgradeButton.Get()) b->Clicked.Unsubscribe(this, &UpgradeMenu::OnSpeedClicked);
}

void UpgradeMenu::OnCloseClicked() {
  // As with the radar menu, a MenuZone reopens this only after the helicopter has left the zone
  // and entered again.
  Deactivate();
}
void UpgradeMenu::OnHealthClicked() {
  Purchase(Track::Health);
}
void UpgradeMenu::OnDamageClicked() {
  Purchase(Track::Damage);
}
void UpgradeMenu::OnCargoClicked() {
  Purchase(Track::Cargo);
}
void UpgradeMenu::OnSpeedClicked() {
  Purchase(Track::Speed);
}

// Affordability is the button's interactable state; the balance is not checked again here.
void UpgradeMenu::Purchase(Track track) {
  // Read before the level goes up: afterwards PriceOf would return the price of the following
  // step, and both the payment and the report need the one being bought.
  const int price = PriceOf(track);
  // The button is used without a null test because the click that led here came from it.
  _wallet->Take(ViewOf(track).button->Owner(), price);
  AnalyticsExtensions::SendSoftSpentEvent(GetWorld(), AnalyticsName(track), price);
  HelicopterModifiers& modifiers = *_modifiers;
  // One purchase moves one track by a single step, so no step is skipped or left unpaid.
  switch (track) {
    case Track::Health:
      modifiers.SetHealthLevel(modifiers.HealthLevel() + 1);
      break;
    case Track::Damage:
      modifiers.SetDamageLevel(modifiers.DamageLevel() + 1);
      break;
    case Track::Cargo:
      modifiers.SetCargoLevel(modifiers.CargoLevel() + 1);
      break;
    case Track::Speed:
      modifiers.SetSpeedLevel(modifiers.SpeedLevel() + 1);
      break;
  }
  PlayGameSound(GetWorld(), Sound::UpgradeBought);
  // All tracks are redrawn, not just the one bought, because they draw on the same balance. With
  // 100 coins and prices of 60 and 50, buying the first leaves 40 and the second button has to go
  // off. The menu stays open for further purchases.
  Refresh();
}

void UpgradeMenu::Refresh() {
  for (Track track : Tracks) Refresh(track);
}

void UpgradeMenu::Refresh(Track track) {
  const int price = PriceOf(track);
  const bool maxed = price < 0;
  // Level 2 is shown as "lvl 3 ► lvl 4", or as "lvl 3" alone once the track is maxed.
  const int level = LevelOf(track);
  const TrackView view = ViewOf(track);
  // The maxed test is needed beside the balance test: a negative price is below any balance of 0
  // or more and would leave the button on. A balance equal to the price is enough. This state is
  // what Purchase relies on, so Refresh must run whenever the balance or a level changes while the
  // menu is open.
  if (view.button) view.button->SetInteractable(!maxed && _wallet->Value() >= price);
  // The number shown is one above the steps bought.
  if (view.level)
    view.level->SetText(maxed ? fmt::format("lvl {0}", level + 1)
                              : fmt::format("lvl {0} \u25BA lvl {1}", level + 1, level + 2));
  if (view.price) view.price->SetText(maxed ? std::string("Max") : fmt::format("{0} <sprite=0>", price));
}

// Gathers the track's widgets afresh on each call. Any of the pointers may be null, and Refresh
// tests each one, so a track can do without a label.
UpgradeMenu::TrackView UpgradeMenu::ViewOf(Track track) const {
  switch (track) {
    case Track::Health:
      return {_healthUpgradeButton.Get(), _healthUpgradeCurrentBonus.Get(), _healthUpgradeCost.Get()};
    case Track::Damage:
      return {_damageUpgradeButton.Get(), _damageUpgradeCurrentBonus.Get(), _damageUpgradeCost.Get()};
    case Track::Cargo:
      return {_cargoUpgradeButton.Get(), _cargoUpgradeCurrentBonus.Get(), _cargoUpgradeCost.Get()};
    case Track::Speed:
      return {_speedUpgradeButton.Get(), _speedUpgradeCurrentBonus.Get(), _speedUpgradeCost.Get()};
  }
  // All null, so Refresh would write to nothing.
  return {};
}

int UpgradeMenu::LevelOf(Track track) const {
  const HelicopterModifiers& m = *_modifiers;
  switch (track) {
    case Track::Health:
      return m.HealthLevel();
    case Track::Damage:
      return m.DamageLevel();
    case Track::Cargo:
      return m.CargoLevel();
    case Track::Speed:
      return m.SpeedLevel();
  }
  return 0;
}

// The price of the next step, not of the one already held; below 0 once the track is complete.
int UpgradeMenu::PriceOf(Track track) const {
  const HelicopterModifiers& m = *_modifiers;
  switch (track) {
    case Track::Health:
      return m.HealthPrice();
    case Track::Damage:
      return m.DamagePrice();
    case Track::Cargo:
      return m.CargoPrice();
    case Track::Speed:
      return m.SpeedPrice();
  }
  // Counts as maxed, so an unknown track could not be offered for sale.
  return -1;
}

void UpgradeMenu::Describe(TypeBuilder<UpgradeMenu>& type) {
  // The labels named CurrentBonus receive the level text from Refresh, not the size of a bonus.
  type.Field("_modifiers", &UpgradeMenu::_modifiers)
      .Field("_wallet", &UpgradeMenu::_wallet)
      .Field("_closeButton", &UpgradeMenu::_closeButton)
      .Field("_healthUpgradeButton", &UpgradeMenu::_healthUpgradeButton)
      .Field("_damageUpgradeButton", &UpgradeMenu::_damageUpgradeButton)
      .Field("_cargoUpgradeButton", &UpgradeMenu::_cargoUpgradeButton)
      .Field("_speedUpgradeButton", &UpgradeMenu::_speedUpgradeButton)
      .Field("_healthUpgradeCurrentBonus", &UpgradeMenu::_healthUpgradeCurrentBonus)
      .Field("_damageUpgradeCurrentBonus", &UpgradeMenu::_damageUpgradeCurrentBonus)
      .Field("_cargoUpgradeCurrentBonus", &UpgradeMenu::_cargoUpgradeCurrentBonus)
      .Field("_speedUpgradeCurrentBonus", &UpgradeMenu::_speedUpgradeCurrentBonus)
      .Field("_healthUpgradeCost", &UpgradeMenu::_healthUpgradeCost)
      .Field("_damageUpgradeCost", &UpgradeMenu::_damageUpgradeCost)
      .Field("_cargoUpgradeCost", &UpgradeMenu::_cargoUpgradeCost)
      .Field("_speedUpgradeCost", &UpgradeMenu::_speedUpgradeCost);
}

}  // namespace skyrend
