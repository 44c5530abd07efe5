#pragma once
// The levels map's way to the monster roster: a click lays the active level's roster over the level and
// puts the map away, so that "Play" on the roster goes straight back to the level. The map lives in the menu
// scene and the roster belongs to each level, so the roster is looked up in the level the map has loaded.
// The button is lit only while that level carries a roster.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace skyrend {

template <class T>
class TypeBuilder;
class Button;
class LevelsMenu;
class RosterScreen;

class RosterButton final : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(RosterButton)

  // The roster of the level the map has loaded, or null.
  RosterScreen* Screen() const;

  static void Describe(TypeBuilder<RosterButton>& type);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnClicked();

  Handle<LevelsMenu> _levelsMenu;

  Handle<Button> _button;
};

}  // namespace skyrend
