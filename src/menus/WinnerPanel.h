#pragma once
// The panel that tells how the last level went: the win panel or the fail panel, faded in over the screen,
// with a button back.
#include "platform/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;
class Button;
class CanvasGroup;
class SceneObject;

class WinnerPanel final : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(WinnerPanel)

  static constexpr float FadeDuration = 0.5f;

  Event<> Clicked;

  void Activate(bool isPlayerWins);
  Button* ReturnButton() const { return _returnButton.Get(); }

  static void Describe(TypeBuilder<WinnerPanel>& type);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnReturnClicked();

  Handle<SceneObject> _winPanel;
  Handle<SceneObject> _failPanel;
  Handle<Button> _returnButton;

  Handle<CanvasGroup> _group;
};

}  // namespace skyrend
