/*
 * Drives a JoystickInput in a small scene holding one on-screen stick and one ability button. The
 * fixture loads the scene and subscribes a counter to AbilityUsed; the tests then press keys,
 * click or raise the button's event, and compare that counter, the direction and the button's
 * state.
 */
#include <gtest/gtest.h>

#include "EconomyWorld.h"
#include "helicopter/JoystickInput.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace skyrend::testing {
namespace {

// The "#" references in the Input fields use the ids, while the accessors below look objects up by
// name path, so a rename has to keep both in step.
constexpr const char* JoystickScene = R"({"objects": [
  {"name": "Overlay", "components": [{"type": "Canvas"}],
   "children": [
     {"id": "stick", "name": "Stick",
      "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 200]}}, {"type": "Image"},
                     {"type": "OnScreenJoystick"}]},
     {"id": "ability", "name": "Ability",
      "components": [{"type": "RectTransform", "fields": {"sizeDelta": [120, 120]}}, {"type": "Image"},
                     {"type": "Button"}]}]},
  {"name": "Input",
   "components": [{"type": "JoystickInput", "fields": {"_joystick": "#stick", "_abilityButton": "#ability:Button"}}]}
]})";

class JoystickInputTest : public EconomyWorld {
 protected:
  JoystickInputTest() {
    File("scenes/tests/Joystick.scene.json", JoystickScene);
    LoadScene("scenes/tests/Joystick.scene.json");
    Input().AbilityUsed().Subscribe(this, [this] { ++used; });
    Frames(1);
  }
  JoystickInput& Input() { return Get<JoystickInput>("Input"); }
  Button& Ability() { return Get<Button>("Overlay/Ability"); }
  InputSystem& Keys() { return *world->FindSystem<InputSystem>(); }
  // The frame after the release lets it be seen, so that a later call counts as a new press.
  void PressQ() {
    Keys().KeyDown(KeyCode::Q);
    Frames(1);
    Keys().KeyUp(KeyCode::Q);
    Frames(1);
  }
  int used = 0;
};

TEST_F(JoystickInputTest, ReadsTheStickEveryFrameUntilLocked) {
  // W stays down to the end, so the zero direction after Lock comes from the lock and not from a
  // released key.
  Keys().KeyDown(KeyCode::W);
  Frames(1);
  EXPECT_EQ(Input().Direction(), glm::vec2(0, 1));
  Input().Lock();
  EXPECT_EQ(Input().Direction(), glm::vec2(0, 0));
  Frames(3);
  EXPECT_EQ(Input().Direction(), glm::vec2(0, 0));
  EXPECT_FALSE(Get<OnScreenJoystick>("Overlay/Stick").IsHeld());
}

TEST_F(JoystickInputTest, QUsesTheAbilityOnlyWhileItsButtonIsShownAndInteractable) {
  struct Case {
    const char* what;
    bool shown;
    bool interactable;
    int used;
  };
  // All cases share one world, and "ready" has to be last: its use turns the button off, which the
  // checks after the loop rely on.
  for (const Case& c :
       {Case{"hidden", false, true, 0}, Case{"disabled", true, false, 0}, Case{"ready", true, true, 1}}) {
    SCOPED_TRACE(c.what);
    used = 0;
    Ability().Owner().SetActive(c.shown);
    Ability().SetInteractable(c.interactable);
    PressQ();
    EXPECT_EQ(used, c.used);
  }
  // Used once, the button stays off until someone turns it back on.
  EXPECT_FALSE(Ability().Interactable());
  PressQ();
  EXPECT_EQ(used, 1);
}

TEST_F(JoystickInputTest, AClickUsesTheAbilityAndTurnsTheButtonOff) {
  PointerEventData data;
  Ability().OnPointerClick(data);
  EXPECT_EQ(used, 1);
  EXPECT_FALSE(Ability().Interactable());
  // Disabled, it no longer listens to the button.
  Input().SetEnabled(false);
  // Raised directly, since the click above has already left the button off.
  Ability().Clicked.Raise();
  EXPECT_EQ(used, 1);
}

}  // namespace
}  // namespace skyrend::testing
