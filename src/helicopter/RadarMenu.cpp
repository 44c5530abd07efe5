/*
 * Sells radar levels one after another. OnStart restores the saved index and hands its offset to
 * the radar; a click on the upgrade button then pays for the next entry, moves the clouds, saves
 * the new index and closes the menu. _currentLevel is what the labels, the price and the save are
 * all derived from, so Refresh has to follow each change to it.
 */
#include "helicopter/RadarMenu.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/Constants.h"
#include "core/PlayGameSound.h"
#include "core/SavedValue.h"
#include "helicopter/Radar.h"
#include "helicopter/Wallet.h"
#include "platform/Log.h"
#include "platform/content/TypeBuilder.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace skyrend {

void RadarMenu::Activate() {
  Owner().SetActive(true);
}

void RadarMenu::Deactivate() {
  Owner().SetActive(false);
}

void RadarMenu::OnEnable() {
  if (Button* close = _closeButton.Get()) close->Clicked.Subscribe(this, &RadarMenu::OnCloseClicked);
  if (Button* upgrade = _upgradeButton.Get()) upgrade->Clicked.Subscribe(this, &RadarMenu::OnUpgradeClicked);
}

void RadarMenu::OnStart() {
  // An empty list gives -1, which the max below lifts to 0 so that the allowed range stays valid.
  const int last = static_cast<int>(_levels.size()) - 1;
  // Saved with other content or edited: a level outside this list would index past it.
  _currentLevel = ReadSavedInt(GetWorld().RequireService<PrefsStore>(), Constants::RadarLevelKey, 0, 0,
                               std::max(last, 0));
  // Not animated: this level was reached earlier, so it gets no camera shot.
  if (!_levels.empty()) _radar->SetOffset(_levels[static_cast<size_t>(_currentLevel)].offset, false);
  // The texts are filled in before the menu hides. Opening it does not refresh them, which works
  // because they depend on the level alone and not on the balance.
  Refresh();
  Deactivate();
}

void RadarMenu::OnDisable() {
  if (Button* close = _closeButton.Get()) close->Clicked.Unsubscribe(this, &RadarMenu::OnCloseClicked);
  if (Button* upgrade = _upgradeButton.Get())
    upgrade->Clicked.Unsubscribe(this, &RadarMenu::OnUpgradeClicked);
}

void RadarMenu::OnCloseClicked() {
  // A MenuZone still counts the helicopter as inside after this, so it opens the menu again only
  // once the helicopter has left and come back.
  Deactivate();
}

void RadarMenu::OnUpgradeClicked() {
  // The button is disabled at the top level; a click that gets through anyway buys nothing.
  if (!IsMaxed()) {
    // IsMaxed was false, so this index exists.
    const RadarLevel& next = _levels[static_cast<size_t>(_currentLevel + 1)];
    Wallet& wallet = *_wallet;
    // The balance is tested at the click because Refresh leaves the button enabled even when coins
    // are short.
    if (wallet.HaveCoins(next.cost)) {
      wallet.Take(_upgradeButton->Owner(), next.cost);
      _radar->SetOffset(next.offset, true);
      // Raised before the save and the event, so the store gets the new level and a listener that
      // reads CurrentLevel sees it too.
      ++_currentLevel;
      GetWorld().RequireService<PrefsStore>().SetInt(Constants::RadarLevelKey, _currentLevel);
      PlayGameSound(GetWorld(), Sound::UpgradeBought);
      Upgraded.Raise();
    }
  }
  // Closes also when the balance was short.
  Refresh();
  Deactivate();
}

bool RadarMenu::IsMaxed() const {
  // With three levels the top index is 2. An empty list gives 0 >= -1, so it counts as maxed and
  // no entry is ever indexed.
  return _currentLevel >= static_cast<int>(_levels.size()) - 1;
}

void RadarMenu::Refresh() {
  TextLabel* level = _level.Get();
  TextLabel* price = _price.Get();
  if (IsMaxed()) {
    if (Button* upgrade = _upgradeButton.Get()) upgrade->SetInteractable(false);
    if (level) level->SetText("Max level");
    if (price) price->SetText("");
    return;
  }
  // Levels are shown counting from 1: index 0 reads as level 1 going to level 2, with the cost
  // taken from entry 1.
  if (level) level->SetText(fmt::format("Level {0}  \u25BA Level {1}", _currentLevel + 1, _currentLevel + 2));
  if (price)
    price->SetText(fmt::format("{0} <sprite=0>", _levels[static_cast<size_t>(_currentLevel + 1)].cost));
}

void RadarMenu::Describe(TypeBuilder<RadarMenu>& type) {
  type.Field("_closeButton", &RadarMenu::_closeButton)
      .Field("_upgradeButton", &RadarMenu::_upgradeButton)
      .Field("_level", &RadarMenu::_level)
      .Field("_price", &RadarMenu::_price)
      .Field("_wallet", &RadarMenu::_wallet)
      .Field("_radar", &RadarMenu::_radar)
      .Field("_levels", &RadarMenu::_levels)
      .Check([](const RadarMenu& m, CheckContext& c) {
        // Entry 0 needs a valid offset, since OnStart applies it, but its cost is left unchecked
        // because it is never bought.
        if (m._levels.empty()) c.Problem("_levels", "the radar needs at least its starting level");
        for (size_t i = 0; i < m._levels.size(); ++i) {
          const std::string at = "_levels[" + std::to_string(i) + "]";
          if (!(m._levels[i].offset > 0)) c.Problem(at + ".offset", "must be above 0");
          // The wallet takes only amounts above 0.
          if (i > 0 && m._levels[i].cost <= 0) c.Problem(at + ".cost", "must be above 0");
        }
      });
}

}  // namespace skyrend
