/*
 * Shows the outcome of a level on a panel that stays active but invisible until Activate is
 * called. OnCreate makes it transparent and deaf to input, Activate reverses both and picks one of
 * two sub-panels, and a press of the return button is passed on as Clicked.
 */
#include "menus/WinnerPanel.h"

#include "platform/content/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace skyrend {

void WinnerPanel::Activate(bool isPlayerWins) {
  CanvasGroup& group = *_group;
  UiTweens::Fade(group, 1.0f, FadeDuration);
  // Input is accepted at once, so the button can be pressed before the half-second fade has
  // finished.
  group.SetInteractable(true);
  group.SetBlocksRaycasts(true);
  _winPanel->SetActive(isPlayerWins);
  _failPanel->SetActive(!isPlayerWins);
}

void WinnerPanel::OnCreate() {
  _group = Owner().GetComponent<CanvasGroup>();
  CanvasGroup& group = *_group;
  group.SetAlpha(0.0f);
  group.SetInteractable(false);
  group.SetBlocksRaycasts(false);
}

void WinnerPanel::OnEnable() {
  if (Button* b = _returnButton.Get()) b->Clicked.Subscribe(this, &WinnerPanel::OnReturnClicked);
}

void WinnerPanel::OnDisable() {
  // Mirrors OnEnable, so that enabling again does not leave two subscriptions and raise Clicked
  // twice per press.
  if (Button* b = _returnButton.Get()) b->Clicked.Unsubscribe(this, &WinnerPanel::OnReturnClicked);
}

void WinnerPanel::OnReturnClicked() {
  Clicked.Raise();
}

void WinnerPanel::Describe(TypeBuilder<WinnerPanel>& type) {
  type.Field("_winPanel", &WinnerPanel::_winPanel)
      .Field("_failPanel", &WinnerPanel::_failPanel)
      .Field("_returnButton", &WinnerPanel::_returnButton)
      .Check([](const WinnerPanel&, CheckContext& c) {
        if (!c.Sibling<CanvasGroup>()) c.Problem("", "needs a CanvasGroup on the same object");
      });
}

}  // namespace skyrend
