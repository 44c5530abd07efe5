/*
 * Drives an InputSystem by hand and reads back what it reports. Calls such as KeyDown, PointerDown
 * and SetGamepadLeftStick stand for device events, and they show up in the getters only after the
 * World's next Frame takes them in. Each test therefore feeds events, runs a frame and then checks
 * two kinds of answer: the edges, which last for that one frame, and the held state, which carries
 * on. The World is declared before the InputSystem built on it, so it is destroyed after it.
 */
#include "platform/input/InputSystem.h"

#include <gtest/gtest.h>

#include "platform/scene/World.h"

namespace skyrend {
namespace {

TEST(InputSystemTest, KeyPressedBetweenFramesIsDownForExactlyTheNextFrame) {
  World w;
  InputSystem input(w);
  input.KeyDown(KeyCode::Q);
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Q));  // nothing counts before the frame that takes it in
  w.Frame(0.016f);
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Q));
  EXPECT_TRUE(input.GetKey(KeyCode::Q));
  w.Frame(0.016f);
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Q));
  EXPECT_TRUE(input.GetKey(KeyCode::Q));
  input.KeyUp(KeyCode::Q);
  w.Frame(0.016f);
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Q));
  EXPECT_FALSE(input.GetKey(KeyCode::Q));
}

TEST(InputSystemTest, TapWithinOneFrameStillCountsAsAPressAndKeyRepeatIsNotANewPress) {
  World w;
  InputSystem input(w);
  input.KeyDown(KeyCode::Escape);
  input.KeyUp(KeyCode::Escape);
  w.Frame(0.016f);
  // Press and release fell between the same two frames, so both edges are reported together while
  // the held state already reads up.
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(input.GetKey(KeyCode::Escape));

  input.KeyDown(KeyCode::W);
  w.Frame(0.016f);
  input.KeyDown(KeyCode::W);  // auto-repeat
  w.Frame(0.016f);
  EXPECT_FALSE(input.GetKeyDown(KeyCode::W));
  EXPECT_TRUE(input.GetKey(KeyCode::W));
}

TEST(InputSystemTest, PointerEventsKeepTheirOrderAndStateFollowsThem) {
  World w;
  InputSystem input(w);
  input.PointerDown(3, {10, 20});
  input.PointerMove(3, {15, 20});
  input.PointerUp(3, {16, 21});
  input.PointerDown(4, {100, 100});
  w.Frame(0.016f);
  auto events = input.PointerEventsThisFrame();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].kind, InputSystem::PointerSample::Kind::Down);
  EXPECT_EQ(events[2].kind, InputSystem::PointerSample::Kind::Up);
  EXPECT_EQ(events[2].position, glm::vec2(16, 21));
  EXPECT_FALSE(input.IsPointerDown(3));
  EXPECT_TRUE(input.GetPointerDown(3));
  EXPECT_TRUE(input.GetPointerUp(3));
  EXPECT_TRUE(input.IsPointerDown(4));
  // Pointer 3 went down and up within the frame, so only pointer 4 still counts as pressed.
  EXPECT_EQ(input.PressedPointerCount(), 1);
  w.Frame(0.016f);
  EXPECT_TRUE(input.PointerEventsThisFrame().empty());
  EXPECT_FALSE(input.GetPointerDown(4));
  // The position outlives the event list: pointer 4 sent nothing this frame and still reports
  // where it went down.
  EXPECT_EQ(input.PointerPosition(4), glm::vec2(100, 100));
}

TEST(InputSystemTest, BadValuesAreDroppedOrClamped) {
  World w;
  InputSystem input(w);
  // Length 5, so it is scaled to length 1 with its direction kept: 3/5 = 0.6 and 4/5 = 0.8.
  input.SetGamepadLeftStick({3.0f, 4.0f});
  // One NaN coordinate drops the whole event; no sample reaches the frame's list.
  input.PointerDown(1, {std::nanf(""), 0.0f});
  w.Frame(0.016f);
  EXPECT_NEAR(input.GamepadLeftStick().x, 0.6f, 1e-6f);
  EXPECT_NEAR(input.GamepadLeftStick().y, 0.8f, 1e-6f);
  EXPECT_TRUE(input.PointerEventsThisFrame().empty());
  // A reading that is not finite puts the stick at zero instead of leaving the earlier (0.6, 0.8)
  // in place.
  input.SetGamepadLeftStick({INFINITY, 0.0f});
  input.KeyDown(KeyCode::None);
  input.KeyDown(static_cast<KeyCode>(9999));
  w.Frame(0.016f);
  EXPECT_EQ(input.GamepadLeftStick(), glm::vec2(0.0f));
}

TEST(InputSystemTest, ReleaseAllLiftsKeysPointersAndStick) {
  World w;
  InputSystem input(w);
  input.KeyDown(KeyCode::A);
  input.PointerDown(0, {5, 5});
  input.SetGamepadLeftStick({1, 0});
  w.Frame(0.016f);
  // Works through the next frame like real input, so key and pointer each get a release edge.
  input.ReleaseAll();
  w.Frame(0.016f);
  EXPECT_FALSE(input.GetKey(KeyCode::A));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::A));
  EXPECT_FALSE(input.IsPointerDown(0));
  ASSERT_EQ(input.PointerEventsThisFrame().size(), 1u);
  EXPECT_EQ(input.PointerEventsThisFrame()[0].kind, InputSystem::PointerSample::Kind::Up);
  EXPECT_EQ(input.GamepadLeftStick(), glm::vec2(0.0f));
}

TEST(InputSystemTest, MoreFingersThanSlotsAreDroppedWithoutHarm) {
  World w;
  InputSystem input(w);
  // The first MaxPointers ids fill the slots; the last five find none free.
  for (int id = 1; id <= InputSystem::MaxPointers + 5; ++id) input.PointerDown(id, {1, 1});
  w.Frame(0.016f);
  EXPECT_EQ(input.PressedPointerCount(), InputSystem::MaxPointers);
  EXPECT_FALSE(input.IsPointerDown(InputSystem::MaxPointers + 5));
}

TEST(InputSystemTest, IsAWorldSystemNotAServiceAndItsStageHookGoesWithIt) {
  {
    World w;
    auto& input = w.AddSystem<InputSystem>();
    EXPECT_EQ(w.FindSystem<InputSystem>(), &input);
    EXPECT_THROW(w.Service<InputSystem>(), InvalidOperationError);
  }
  World w;
  { InputSystem input(w); }
  w.Frame(0.016f);  // its stage hook is gone with it
}

}  // namespace
}  // namespace skyrend
