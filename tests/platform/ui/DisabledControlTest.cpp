// A control that cannot act looks it: switched off, its picture and everything under it are drawn greyed,
// and a press neither sinks it nor clicks. A canvas group that holds input back (a panel fading in) stops
// the presses without greying what is on it.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/TextLabel.h"

namespace skyrend {
namespace {

using testing::UiFixture;

class DisabledControlTest : public UiFixture {
 protected:
  DisabledControlTest() {
    panel = &MakeRect("panel", nullptr, {400, 300}, {400, 300});
    group = panel->AddComponent<CanvasGroup>();
    button = MakeButton("button", panel, {400, 300}, {200, 80});
    button->TargetGraphic()->SetColor(Gold);
    auto& labelObject = MakeRect("label", &button->Owner(), {400, 300}, {180, 60});
    label = labelObject.AddComponent<TextLabel>();
    label->SetText("Buy");
    label->SetColor(Ink);
    label->SetRaycastTarget(false);
    button->Clicked.Subscribe(this, [this] { ++clicks; });
  }
  Color Drawn(const Graphic* graphic) {
    ui.UpdateLayout();
    for (const UiDrawItem& item : ui.DrawList())
      if (item.graphic == graphic) return item.color;
    ADD_FAILURE() << "not drawn";
    return {};
  }
  static bool Near(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
           std::abs(a.a - b.a) < 1e-4f;
  }

  static constexpr Color Gold{0.98f, 0.76f, 0.25f, 1.0f};
  static constexpr Color Ink{0.2f, 0.14f, 0.05f, 1.0f};
  SceneObject* panel = nullptr;
  CanvasGroup* group = nullptr;
  Button* button = nullptr;
  TextLabel* label = nullptr;
  int clicks = 0;
};

TEST_F(DisabledControlTest, ASwitchedOffControlIsDrawnGreyedWithItsLabelAndWhatCannotActTakesNoPress) {
  struct Case {
    const char* what;
    bool buttonOn, groupOn, acts, greyed;
  };
  const Case cases[] = {
      {"a control that can act", true, true, true, false},
      {"its own flag off", false, true, false, true},
      {"its panel's group holds input back", true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    button->SetInteractable(c.buttonOn);
    group->SetInteractable(c.groupOn);
    const Color picture = Drawn(button->TargetGraphic()), text = Drawn(label);
    if (!c.greyed) {
      EXPECT_TRUE(Near(picture, Gold));
      EXPECT_TRUE(Near(text, Ink));
    } else {
      EXPECT_TRUE(Near(picture, UiSystem::Disabled(Gold)));
      EXPECT_TRUE(Near(text, UiSystem::Disabled(Ink)));
      // Greyed: the colour's channels drawn closer together, darker and a little see-through.
      EXPECT_LT(picture.r - picture.b, (Gold.r - Gold.b) * 0.5f);
      EXPECT_LT(picture.r + picture.g + picture.b, Gold.r + Gold.g + Gold.b);
      EXPECT_LT(picture.a, 1.0f);
    }
    input.PointerDown(0, {400, 300});
    Frame();
    EXPECT_EQ(button->IsPressed(), c.acts) << "a press sinks only what can act";
    input.PointerUp(0, {400, 300});
    Frame();
  }
  EXPECT_EQ(clicks, 1);
}

TEST_F(DisabledControlTest, AControlSwitchedOffWhileHeldIsLetGoAndClicksNothing) {
  input.PointerDown(0, {400, 300});
  Frame();
  ASSERT_TRUE(button->IsPressed());
  // The wallet ran dry under the player's finger.
  button->SetInteractable(false);
  EXPECT_FALSE(button->IsPressed());
  Frame();
  input.PointerUp(0, {400, 300});
  Frame();
  EXPECT_EQ(clicks, 0);
  button->SetInteractable(true);
  EXPECT_TRUE(Near(Drawn(button->TargetGraphic()), Gold)) << "back to its own colour";
  Click({400, 300});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace skyrend
