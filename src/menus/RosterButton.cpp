/*
 * Reaches the roster by a chain of lookups, from the levels map to its current level, then to that
 * level's scene and the roster screen in it, and gives null as soon as one link is missing. The
 * chain is walked on enable, to decide whether the button can be pressed, and again on a click,
 * because the screen found is not kept.
 */
#include "menus/RosterButton.h"

#include "levels/Level.h"
#include "levels/LevelsMenu.h"
#include "menus/RosterScreen.h"
#include "platform/Log.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"

namespace skyrend {

RosterScreen* RosterButton::Screen() const {
  const LevelsMenu* menu = _levelsMenu.Get();
  const Level* level = menu ? menu->CurrentLevel() : nullptr;
  const Scene* scene = level ? level->Owner().GetScene() : nullptr;
  return scene ? RosterScreen::InScene(*scene) : nullptr;
}

void RosterButton::OnCreate() {
  _button = Owner().GetComponent<Button>();
}

// The map is shown by activating its panel, which enables this button: the level is known by then.
void RosterButton::OnEnable() {
  Button* button = _button.Get();
  if (!button) return;
  button->Clicked.Subscribe(this, &RosterButton::OnClicked);
  button->SetInteractable(Screen() != nullptr);
}

void RosterButton::OnDisable() {
  if (Button* button = _button.Get()) button->Clicked.Unsubscribe(this, &RosterButton::OnClicked);
}

void RosterButton::OnClicked() {
  RosterScreen* screen = Screen();
  if (!screen) {
    Log::Warning("the levels map's roster button: the level being played has no RosterScreen");
    return;
  }
  screen->Open();
  // Open leaves the screen closed when the roster scene fails to load. The map then stays up, so
  // the player is not left without a menu.
  if (!screen->IsOpen()) return;
  if (LevelsMenu* menu = _levelsMenu.Get()) menu->Close();
}

void RosterButton::Describe(TypeBuilder<RosterButton>& type) {
  type.Field("_levelsMenu", &RosterButton::_levelsMenu).Check([](const RosterButton&, CheckContext& c) {
    if (!c.Authored("_levelsMenu")) c.Problem("_levelsMenu", "must name the levels map whose level it opens");
    if (!c.Sibling<Button>()) c.Problem("_levelsMenu", "the roster button goes on an object with a Button");
  });
}

}  // namespace skyrend
