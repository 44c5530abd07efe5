#pragma once
// The roster screen's wiring: it gives the carousel its roster, shows the selection on the main button,
// celebrates a purchase on the bought monster, opens the selected kind's result card on a double click and
// reports the last level's result. "Play" (the main button on an unlocked kind) raises PlayRequested.
#include <string>
#include <vector>

#include "menus/IDeck.h"
#include "platform/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;
class Carousel;
class DoubleClickPanel;
class MainButton;
class MonsterMenuView;
class ResultCard;
class TextLabel;
class Wallet;
class WinnerPanel;

class RosterMenu final : public Behaviour, public IDeck {
 public:
  SKYREND_COMPONENT_NAME(RosterMenu)

  Event<> PlayRequested;

  std::span<models::MonsterInformation* const> Monsters() const override { return _deck; }

  // The wallet that pays; the screen shows its balance.
  void Connect(Wallet& wallet);
  void ShowLevelResult(bool isPlayerWins);

  Carousel* Ring() const { return _carousel.Get(); }
  MainButton* Main() const { return _mainButton.Get(); }
  WinnerPanel* Winner() const { return _winnerPanel.Get(); }

  // Before the carousel's first frame, which needs the roster.
  int ExecutionOrder() const override { return -100; }

  static void Describe(TypeBuilder<RosterMenu>& type);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnFrame(float dt) override;

 private:
  void OnSelectionChanged(MonsterMenuView& view);
  void OnUnlocked();
  void OnWinAnimationCompleted();
  void OnGameStarted();
  void OnDoubleClicked();
  void OnWinnerClosed();
  void ShowBalance();

  std::vector<Handle<models::MonsterInformation>> _monsters;
  Handle<Carousel> _carousel;
  Handle<MainButton> _mainButton;
  Handle<DoubleClickPanel> _doubleClickPanel;
  Handle<ResultCard> _resultCard;
  Handle<WinnerPanel> _winnerPanel;
  Handle<TextLabel> _balanceText;

  std::vector<models::MonsterInformation*> _deck;
  Handle<Wallet> _wallet;
  Handle<MonsterMenuView> _selected;
  int _shownBalance = -1;
};

}  // namespace skyrend
