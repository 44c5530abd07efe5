/*
 * Makes one button serve as play or buy, asking the chosen kind whether it is unlocked when it is
 * shown and again at the click. A purchase has a saved part, where coins and unlock go into one
 * transaction, and a part that only shows, which the Unlock routine carries on over later frames
 * until CompleteAnimation is called from outside. ChangeInformation has to supply a kind before
 * the first click, and a locked kind also needs a wallet.
 */
#include "menus/MainButton.h"

#include <optional>

#include "helicopter/Wallet.h"
#include "monsters/MonsterInformation.h"
#include "platform/content/TypeBuilder.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsTransaction.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/WaitForTween.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiTweens.h"

namespace skyrend {
namespace {

constexpr std::string_view PricePlaceholder = "${}";

// Replaces each placeholder whole, dollar sign included: "Buy ${}" at 50 becomes "Buy 50". A
// template without one comes back unchanged.
std::string WithPrice(const std::string& priceTemplate, int price) {
  const std::string value = std::to_string(price);
  std::string text;
  size_t from = 0;
  for (size_t at = priceTemplate.find(PricePlaceholder); at != std::string::npos;
       at = priceTemplate.find(PricePlaceholder, from)) {
    text.append(priceTemplate, from, at - from).append(value);
    from = at + PricePlaceholder.size();
  }
  return text.append(priceTemplate, from);
}

}  // namespace

void MainButton::ChangeInformation(models::MonsterInformation* information) {
  _information = information;
  const bool unlocked = information->IsUnlocked();
  _playText->Owner().SetActive(unlocked);
  _unlockText->Owner().SetActive(!unlocked);
  _unlockText->SetText(WithPrice(_unlockTextValue, information->Price()));
  UiTweens::BlendableColor(*_image, unlocked ? _unlockedColor : _lockedColor, _animationDuration);
  // Decided here only: a balance that changes later leaves the button as it is.
  _button->SetInteractable(unlocked || _wallet->HaveCoins(information->Price()));
}

void MainButton::SetWallet(Wallet* wallet) {
  _wallet = wallet;
}

void MainButton::OnCreate() {
  _image = Owner().GetComponent<Image>();
  _button = Owner().GetComponent<Button>();
  // Kept before the first price is written over it: the label loses the placeholder then, and
  // every later kind needs the template again.
  if (TextLabel* unlockText = _unlockText.Get()) _unlockTextValue = unlockText->Text();
}

void MainButton::OnEnable() {
  if (Button* b = _button.Get()) b->Clicked.Subscribe(this, &MainButton::OnClicked);
}

void MainButton::OnDisable() {
  if (Button* b = _button.Get()) b->Clicked.Unsubscribe(this, &MainButton::OnClicked);
}

void MainButton::OnClicked() {
  models::MonsterInformation& information = *_information;
  if (information.IsUnlocked()) {
    GameStarted.Raise();
    return;
  }
  {
    // The coins and the unlock are one purchase: a crash between them must not keep the one without the
    // other.
    std::optional<PrefsTransaction> purchase;
    // Without a store the purchase still goes through, just with no transaction around it.
    if (PrefsStore* prefs = GetWorld().Service<PrefsStore>()) purchase.emplace(*prefs);
    // Unlock takes the coins before its first wait, and that part has to run inside this block to
    // share the transaction. A wait placed ahead of Take would move the payment out of it.
    StartRoutine(Unlock());
    // Saved now, so a purchase survives the player leaving before the celebration ends.
    information.Unlock();
  }
  _playText->Owner().SetActive(true);
  _unlockText->Owner().SetActive(false);
  UiTweens::ColorTo(*_image, _unlockedColor, _animationDuration);
}

Routine MainButton::Unlock() {
  RectTransform& root = *_rootTransform;
  // Growing and shrinking get half each, 0.25 s of the default 0.5; the celebration between them
  // lasts as long as it needs.
  const float halfDuration = _animationDuration * 0.5f;
  UiTweens::SizeDelta(root, glm::vec2(GrownSize), halfDuration);
  _wallet->Take(_information->Price());
  // Paying gives nothing to wait for: the routine goes on next frame.
  co_await WaitForNextFrame{};

  Unlocked.Raise();
  // Set after the event, so CompleteAnimation counts once the Unlocked handlers have returned; a
  // call from within one is overwritten here.
  _unlockingAnimationRunning = true;
  while (_unlockingAnimationRunning) co_await WaitForNextFrame{};

  co_await WaitForTween(UiTweens::SizeDelta(root, glm::vec2(0.0f), halfDuration).Handle());
}

void MainButton::Describe(TypeBuilder<MainButton>& type) {
  type.Field("_wallet", &MainButton::_wallet)
      .Field("_rootTransform", &MainButton::_rootTransform)
      .Field("_playText", &MainButton::_playText)
      .Field("_unlockText", &MainButton::_unlockText)
      .Field("_animationDuration", &MainButton::_animationDuration)
      .Field("_unlockedColor", &MainButton::_unlockedColor)
      .Field("_lockedColor", &MainButton::_lockedColor)
      .Check([](const MainButton&, CheckContext& c) {
        // OnCreate takes both from this object and ChangeInformation uses them without a test. The
        // wallet is not demanded, since SetWallet can supply it.
        if (!c.Sibling<Button>()) c.Problem("", "needs a Button on the same object");
        if (!c.Sibling<Image>()) c.Problem("", "needs an Image on the same object");
        for (const char* field : {"_rootTransform", "_playText", "_unlockText"})
          if (!c.Authored(field)) c.Problem(field, "must be set");
      });
}

}  // namespace skyrend
