#pragma once
// Lays the level's screen-space HUD out for the screen it is shown on, from a phone held upright to an
// ultra-wide monitor: the title and the level bar in the top-left corner of the safe area, the coins and the
// enemy counter in the top-right one, the task banner between them when it fits there (shrinking a little)
// or on a row of its own below them, the stick in the bottom-left corner and the Levels button in the
// bottom-right one. Corners shrink together when the width is too short for both; a menu that would not
// fit the safe area shrinks until it does. Every label of the HUD shrinks its words to fit its box.
//
// It lays out again whenever the safe area's size changes, so a resized window is laid out at once.
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRect.h"

namespace skyrend {

template <class T>
class TypeBuilder;

class HudLayout final : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(HudLayout)

  struct Placed {
    std::string name;
    UiRect rect;  // pixels from the screen's top-left corner, y down
  };
  // The HUD's top-level elements that show now (active, not faded out), in a fixed order.
  std::vector<Placed> VisibleElements() const;
  // Every menu panel the HUD fits to the screen that is open now (by its object's name), placed as above.
  std::vector<Placed> OpenMenus() const;
  // Whether any of them is open; allocates nothing.
  bool AnyMenuOpen() const;
  // Lays out for the present safe area.
  void Arrange();

  static void Describe(TypeBuilder<HudLayout>& type);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame(float dt) override;

 private:
  struct Part {
    Handle<RectTransform> rect;
    glm::vec2 size{0.0f};  // as authored
  };
  void Remember(Part& part, const Handle<RectTransform>& rect);
  void Place(const Part& part, glm::vec2 anchor, glm::vec2 position, float scale, glm::vec2 size) const;
  void Place(const Part& part, glm::vec2 anchor, glm::vec2 position, float scale) const {
    Place(part, anchor, position, scale, part.size);
  }
  float TitleWidth() const;

  Handle<RectTransform> _title;
  Handle<RectTransform> _levelBar;
  Handle<RectTransform> _levelBarText;
  Handle<RectTransform> _taskBanner;
  Handle<RectTransform> _coins;
  Handle<RectTransform> _enemies;
  Handle<RectTransform> _stick;
  Handle<RectTransform> _levelsButton;
  std::vector<Handle<RectTransform>> _menus;
  float _margin = 24.0f;
  float _gap = 12.0f;

  Handle<RectTransform> _area;
  Part _titlePart, _barPart, _barTextPart, _bannerPart, _coinsPart, _enemiesPart, _stickPart, _buttonPart;
  std::vector<Part> _menuParts;
  glm::vec2 _arrangedFor{-1.0f};
};

}  // namespace skyrend
