/*
 * Links a button of the levels map to a saved unlock flag kept under a key made from the scene's
 * path. OnCreate reads the flag and sets whether the button can be pressed; Activate writes it and
 * updates the live button too, so an unlock shows without a reload.
 */
#include "levels/LevelButton.h"

#include "core/Constants.h"
#include "core/SavedValue.h"
#include "platform/content/TypeBuilder.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"

namespace skyrend {

// The path is part of the key, so a scene that is moved or renamed no longer finds its old flag.
std::string LevelButton::EnabledKey(const std::string& scenePath) {
  return Constants::LevelEnabledKeyPrefix + scenePath;
}

void LevelButton::Activate() {
  GetWorld().RequireService<PrefsStore>().SetInt(EnabledKey(_scene.Path()), 1);
  _isActive = true;
  if (Button* button = _button.Get()) button->SetInteractable(true);
}

void LevelButton::OnCreate() {
  _button = Owner().GetComponent<Button>();
  // The full int range lets a saved number through unchanged, so exactly 1 unlocks and a stored 2
  // does not. A forced button skips the store and writes nothing to it.
  _isActive = _isForceActived || ReadSavedInt(GetWorld().RequireService<PrefsStore>(),
                                              EnabledKey(_scene.Path()), 0, INT_MIN, INT_MAX) == 1;
  if (Button* button = _button.Get()) button->SetInteractable(_isActive);
}

void LevelButton::OnEnable() {
  if (Button* button = _button.Get()) button->Clicked.Subscribe(this, &LevelButton::OnButtonClicked);
}

void LevelButton::OnDisable() {
  if (Button* button = _button.Get()) button->Clicked.Unsubscribe(this, &LevelButton::OnButtonClicked);
}

void LevelButton::OnButtonClicked() {
  Clicked.Raise(_scene);
}

void LevelButton::Describe(TypeBuilder<LevelButton>& type) {
  type.Field("_scene", &LevelButton::_scene)
      .Field("_isForceActived", &LevelButton::_isForceActived)
      .Check([](const LevelButton& b, CheckContext& c) {
        if (b._scene.Empty()) c.Problem("_scene", "a level button needs the scene of its level");
        if (!c.Sibling<Button>()) c.Problem("_scene", "a level button goes on an object with a Button");
      });
}

}  // namespace skyrend
