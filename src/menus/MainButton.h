#pragma once
// The roster screen's big button: for an unlocked monster it starts the game, for a locked one it shows the
// price and buys it. A purchase pays, reports the unlock, then holds the button grown until the monster's
// celebration is over (CompleteAnimation), and shrinks it.
#include <string>

#include "platform/Event.h"
#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Routine.h"

namespace skyrend {

template <class T>
class TypeBuilder;
class Button;
class Image;
class RectTransform;
class TextLabel;
class Wallet;
namespace models {
class MonsterInformation;
}

class MainButton final : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(MainButton)

  // The size the root grows to while a purchase is celebrated.
  static constexpr float GrownSize = 1536.0f;

  Event<> GameStarted;
  Event<> Unlocked;

  void ChangeInformation(models::MonsterInformation* information);
  void CompleteAnimation() { _unlockingAnimationRunning = false; }
  // For a screen laid over a level: the level's wallet pays, so both show one balance.
  void SetWallet(Wallet* wallet);

  models::MonsterInformation* Information() const { return _information.Get(); }
  bool UnlockingAnimationRunning() const { return _unlockingAnimationRunning; }

  static void Describe(TypeBuilder<MainButton>& type);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnClicked();
  Routine Unlock();

  Handle<Wallet> _wallet;
  Handle<RectTransform> _rootTransform;
  Handle<TextLabel> _playText;
  Handle<TextLabel> _unlockText;
  float _animationDuration = 0.5f;
  Color _unlockedColor{0.0f, 1.0f, 0.0f, 1.0f};
  Color _lockedColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

  Handle<Image> _image;
  Handle<Button> _button;
  Handle<models::MonsterInformation> _information;
  std::string _unlockTextValue;
  bool _unlockingAnimationRunning = false;
};

}  // namespace skyrend
