/*
 * Passes events between the carousel, the main button and the panels, which know nothing of each
 * other here. A selection change moves the win-animation subscription to the new view and hands
 * that view's information to the main button. An unlock travels from the button to the selected
 * view, and the end of the view's animation travels back to the button. The wallet comes
 * separately through Connect, so the balance code has to cope with having none yet.
 */
#include "menus/RosterMenu.h"

#include <fmt/format.h>

#include "helicopter/Wallet.h"
#include "menus/Carousel.h"
#include "menus/DoubleClickPanel.h"
#include "menus/KillCounter.h"
#include "menus/MainButton.h"
#include "menus/MonsterMenuView.h"
#include "menus/ResultCard.h"
#include "menus/WinnerPanel.h"
#include "monsters/MonsterInformation.h"
#include "platform/content/TypeBuilder.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/TextLabel.h"

namespace skyrend {

void RosterMenu::Connect(Wallet& wallet) {
  _wallet = &wallet;
  if (MainButton* button = _mainButton.Get()) button->SetWallet(&wallet);
  ShowBalance();
}

void RosterMenu::ShowLevelResult(bool isPlayerWins) {
  WinnerPanel& panel = *_winnerPanel;
  // The object is switched on first because OnWinnerClosed leaves it inactive after an earlier
  // result.
  panel.Owner().SetActive(true);
  panel.Activate(isPlayerWins);
}

void RosterMenu::OnEnable() {
  if (Carousel* c = _carousel.Get()) c->SelectionChanged.Subscribe(this, &RosterMenu::OnSelectionChanged);
  if (MainButton* b = _mainButton.Get()) {
    b->Unlocked.Subscribe(this, &RosterMenu::OnUnlocked);
    b->GameStarted.Subscribe(this, &RosterMenu::OnGameStarted);
  }
  if (DoubleClickPanel* p = _doubleClickPanel.Get()) p->Clicked.Subscribe(this, &RosterMenu::OnDoubleClicked);
  if (WinnerPanel* p = _winnerPanel.Get()) p->Clicked.Subscribe(this, &RosterMenu::OnWinnerClosed);
}

void RosterMenu::OnDisable() {
  if (Carousel* c = _carousel.Get()) c->SelectionChanged.Unsubscribe(this, &RosterMenu::OnSelectionChanged);
  if (MainButton* b = _mainButton.Get()) {
    b->Unlocked.Unsubscribe(this, &RosterMenu::OnUnlocked);
    b->GameStarted.Unsubscribe(this, &RosterMenu::OnGameStarted);
  }
  if (DoubleClickPanel* p = _doubleClickPanel.Get())
    p->Clicked.Unsubscribe(this, &RosterMenu::OnDoubleClicked);
  if (WinnerPanel* p = _winnerPanel.Get()) p->Clicked.Unsubscribe(this, &RosterMenu::OnWinnerClosed);
  // This subscription is made in OnSelectionChanged, not in OnEnable, so it has to be dropped
  // separately.
  if (MonsterMenuView* v = _selected.Get())
    v->WinAnimationCompleted.Unsubscribe(this, &RosterMenu::OnWinAnimationCompleted);
}

void RosterMenu::OnStart() {
  _deck.clear();
  // Handles that no longer resolve are skipped, so the deck handed to the carousel holds no null
  // entries.
  for (const Handle<models::MonsterInformation>& m : _monsters)
    if (models::MonsterInformation* information = m.Get()) _deck.push_back(information);
  if (ResultCard* card = _resultCard.Get()) card->Owner().SetActive(false);
  _carousel->Initialize(_deck);
}

void RosterMenu::OnFrame(float) {
  ShowBalance();
}

void RosterMenu::OnSelectionChanged(MonsterMenuView& view) {
  // Dropping the previous view first keeps a late animation of a monster no longer selected from
  // completing the button's animation, and keeps a repeated selection of the same view from
  // subscribing twice.
  if (MonsterMenuView* previous = _selected.Get())
    previous->WinAnimationCompleted.Unsubscribe(this, &RosterMenu::OnWinAnimationCompleted);
  _selected = &view;
  view.WinAnimationCompleted.Subscribe(this, &RosterMenu::OnWinAnimationCompleted);
  // An open card still describes the previous kind, so it is put away when the selection changes.
  if (ResultCard* card = _resultCard.Get()) card->Owner().SetActive(false);
  _mainButton->ChangeInformation(view.Information());
}

void RosterMenu::OnUnlocked() {
  if (MonsterMenuView* view = _selected.Get()) view->Unlock();
}

void RosterMenu::OnWinAnimationCompleted() {
  _mainButton->CompleteAnimation();
}

void RosterMenu::OnGameStarted() {
  PlayRequested.Raise();
}

void RosterMenu::OnWinnerClosed() {
  _winnerPanel->Owner().SetActive(false);
}

// A double click opens the selected kind's card; another one closes it.
void RosterMenu::OnDoubleClicked() {
  ResultCard* card = _resultCard.Get();
  const MonsterMenuView* view = _selected.Get();
  if (!card || !view) return;
  SceneObject& cardObject = card->Owner();
  if (cardObject.ActiveSelf()) {
    cardObject.SetActive(false);
    return;
  }
  const models::MonsterInformation& information = *view->Information();
  cardObject.SetActive(true);
  // The kills are looked up at each opening, so the card shows the count as it stands at that
  // moment.
  card->Initialize(information.Name(), KillCounter::Kills(GetWorld(), information));
}

// Written only when the balance changed, so a steady screen makes no new text.
void RosterMenu::ShowBalance() {
  const Wallet* wallet = _wallet.Get();
  TextLabel* label = _balanceText.Get();
  if (!wallet || !label || wallet->Value() == _shownBalance) return;
  // The remembered balance starts at -1, so a first balance of 0 still counts as a change and is
  // written. A later frame with 0 returns early above.
  _shownBalance = wallet->Value();
  label->SetText(fmt::format("{0} <sprite=0>", _shownBalance));
}

void RosterMenu::Describe(TypeBuilder<RosterMenu>& type) {
  type.Field("_monsters", &RosterMenu::_monsters)
      .Field("_carousel", &RosterMenu::_carousel)
      .Field("_mainButton", &RosterMenu::_mainButton)
      .Field("_doubleClickPanel", &RosterMenu::_doubleClickPanel)
      .Field("_resultCard", &RosterMenu::_resultCard)
      .Field("_winnerPanel", &RosterMenu::_winnerPanel)
      .Field("_balanceText", &RosterMenu::_balanceText)
      .Check([](const RosterMenu& m, CheckContext& c) {
        // The carousel and the main button are required because OnStart and OnSelectionChanged
        // dereference them without a null test.
        if (m._monsters.empty()) c.Problem("_monsters", "the roster needs at least one monster");
        for (const char* field : {"_carousel", "_mainButton"})
          if (!c.Authored(field)) c.Problem(field, "must be set");
      });
}

}  // namespace skyrend
