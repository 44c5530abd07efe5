/*
 * Steers an OnScreenJoystick by pointer, keyboard and gamepad and checks the direction it reports
 * and where its handle sits. The fixture builds the stick on a 200 px background with a handle
 * inside it. Its pointer helpers queue one event and run one frame, because queued input reaches
 * the stick only when a frame runs. Keys and the gamepad stick are set on the same input object
 * and need a frame in the same way.
 */
#include "platform/ui/OnScreenJoystick.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "UiFixture.h"

namespace skyrend {
namespace {

struct JoystickFixture : testing::UiFixture {
  OnScreenJoystick* stick = nullptr;
  RectTransform* handle = nullptr;
  // Initialised before the constructor body runs, which uses it to place the background.
  const glm::vec2 centre{150, 150};

  JoystickFixture() {
    auto* background = MakeImage("stick", nullptr, centre, {200, 200});  // half size 100
    stick = background->Owner().AddComponent<OnScreenJoystick>();
    auto& h = world.CreateObject("handle", &background->Owner());
    handle = h.AddComponent<RectTransform>();
    handle->SetSizeDelta({40, 40});
    // The handle lies over the middle of the stick, so it must let rays through for presses to
    // reach the background.
    h.AddComponent<Image>()->SetRaycastTarget(false);
    stick->SetHandleRect(handle);
    // Runs a first frame so that the new objects are laid out before a test presses on them.
    Frame();
  }
  void Press(glm::vec2 at, int id = 0) {
    input.PointerDown(id, at);
    Frame();
  }
  void MoveTo(glm::vec2 at, int id = 0) {
    input.PointerMove(id, at);
    Frame();
  }
  void Lift(glm::vec2 at, int id = 0) {
    input.PointerUp(id, at);
    Frame();
  }
};

void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(JoystickFixture, DirectionIsTheOffsetOverTheHalfSizeLimitedToLengthOne) {
  Press(centre + glm::vec2(50, 0));
  ExpectNear(stick->Direction(), {0.5f, 0});
  ExpectNear(handle->AnchoredPosition(), {50, 0});
  MoveTo(centre + glm::vec2(53, 0));  // the stick answers from the first pixel: no drag threshold
  ExpectNear(stick->Direction(), {0.53f, 0});
  MoveTo(centre + glm::vec2(300, 400));  // far outside: length 1 in the same direction
  // The offset over the half size is (3, 4), of length 5, so it is scaled down to (0.6, 0.8).
  ExpectNear(stick->Direction(), {0.6f, 0.8f});
  EXPECT_NEAR(glm::length(stick->Direction()), 1.0f, 1e-5f);
  stick->SetHandleRange(0.5f);
  MoveTo(centre + glm::vec2(0, -500));
  // The handle travels by direction times range times half size: 1 * 0.5 * 100 = 50 px. The range
  // limits only the handle, not the direction.
  ExpectNear(handle->AnchoredPosition(), {0, -50});
  Lift(centre + glm::vec2(0, -500));
  EXPECT_FALSE(stick->IsHeld());
  ExpectNear(stick->Direction(), {0, 0});
  ExpectNear(handle->AnchoredPosition(), {0, 0});
}

TEST_F(JoystickFixture, DeadZoneAndSentRelease) {
  stick->SetDeadZone(0.2f);
  Press(centre + glm::vec2(15, 10));  // length 0.18: inside the dead zone
  ExpectNear(stick->Direction(), {0, 0});
  MoveTo(centre + glm::vec2(30, 0));
  // Past the dead zone the direction is not rescaled: an offset of 30 gives 0.3, although the zone
  // ends at 0.2.
  ExpectNear(stick->Direction(), {0.3f, 0});
  stick->Release();  // what locking the player's input does
  EXPECT_FALSE(stick->IsHeld());
  ExpectNear(stick->Direction(), {0, 0});
  MoveTo(centre + glm::vec2(60, 0));  // the finger is still down but the stick has let go
  ExpectNear(stick->Direction(), {0, 0});
  Lift(centre + glm::vec2(60, 0));
}

// The first finger owns the stick until it lifts. Both the press and the release of finger 2 must
// leave the direction and the hold alone.
TEST_F(JoystickFixture, SecondFingerDoesNotTakeTheStickOver) {
  Press(centre + glm::vec2(0, 50), 1);
  Press(centre + glm::vec2(50, 0), 2);
  ExpectNear(stick->Direction(), {0, 0.5f});
  Lift(centre + glm::vec2(50, 0), 2);
  EXPECT_TRUE(stick->IsHeld());
  Lift(centre, 1);
  EXPECT_FALSE(stick->IsHeld());
}

// Keys and the pad are added together, and the sum is shortened only when it is longer than 1. W
// with D gives (1, 1), cut to about (0.707, 0.707), while a pad at 0.5 stays at 0.5.
TEST_F(JoystickFixture, KeyboardAndGamepadFeedTheSameDirection) {
  struct Case {
    std::vector<KeyCode> keys;
    glm::vec2 pad;
    glm::vec2 expected;
  };
  const float d = std::sqrt(0.5f);
  const Case cases[] = {
      {{KeyCode::W}, {0, 0}, {0, 1}},
      {{KeyCode::LeftArrow}, {0, 0}, {-1, 0}},
      {{KeyCode::W, KeyCode::D}, {0, 0}, {d, d}},
      {{KeyCode::DownArrow, KeyCode::RightArrow}, {0, 0}, {d, -d}},
      {{KeyCode::A, KeyCode::D}, {0, 0}, {0, 0}},  // opposite keys cancel
      {{}, {0.5f, 0}, {0.5f, 0}},
      {{KeyCode::W}, {0.75f, 0}, {0.6f, 0.8f}},  // the sum (0.75, 1) limited to length 1
  };
  for (const Case& c : cases) {
    for (KeyCode k : c.keys) input.KeyDown(k);
    input.SetGamepadLeftStick(c.pad);
    Frame();
    ExpectNear(stick->Direction(), c.expected);
    EXPECT_LE(glm::length(stick->Direction()), 1.0f + 1e-6f);
    // Lets everything go and runs a frame, so that the next row starts from rest.
    for (KeyCode k : c.keys) input.KeyUp(k);
    input.SetGamepadLeftStick({0, 0});
    Frame();
  }
  // The handle shows keyboard steering too.
  input.KeyDown(KeyCode::D);
  Frame();
  ExpectNear(handle->AnchoredPosition(), {100, 0});
  // D is still held and no frame runs in between, so switching the keyboard off must clear its
  // share of the direction at once.
  stick->SetKeyboardEnabled(false);
  ExpectNear(stick->Direction(), {0, 0});
}

}  // namespace
}  // namespace skyrend
