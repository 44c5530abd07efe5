/*
 * Checks what a World promises about the engine systems InstallEngineSystems puts in it. One table
 * pairs a system type's expected name with three type-erased lookups, and the first two tests walk
 * that table over an installed world and over a bare one. The other two cover a repeated install
 * and the order in which stage hooks see a key press within one frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Errors.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/camera/CameraSystem.h"
#include "platform/camera/ConstraintSystem.h"
#include "platform/engine/EngineSystems.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"

namespace skyrend {
namespace {

struct SystemCase {
  const char* name;
  std::function<void*(World&)> get;      // World::System<T>(), as a pointer
  std::function<void*(World&)> find;     // World::FindSystem<T>()
  std::function<void*(World&)> service;  // World::Service<T>(), which never holds a system
};

template <class T>
SystemCase Case(const char* name) {
  // The lambdas capture nothing, as T alone fixes what they ask for. Returning void* lets
  // unrelated system types share one table and still be compared by address.
  return {name, [](World& w) -> void* { return &w.System<T>(); },
          [](World& w) -> void* { return w.FindSystem<T>(); },
          [](World& w) -> void* { return w.Service<T>(); }};
}

const std::vector<SystemCase>& EverySystem() {
  static const std::vector<SystemCase> cases = {
      Case<Screen>("Screen"),
      Case<InputSystem>("InputSystem"),
      Case<UiSystem>("UiSystem"),
      Case<PhysicsSystem>("PhysicsSystem"),
      Case<AnimationSystem>("AnimationSystem"),
      Case<NavigationSystem>("NavigationSystem"),
      Case<ConstraintSystem>("ConstraintSystem"),
      Case<CameraSystem>("CameraSystem"),
      Case<RenderSystem>("RenderSystem"),
  };
  return cases;
}

TEST(EngineSystemsTest, AnInstalledWorldHasEverySystemAndAskingForOneAsAServiceIsAnError) {
  World w;
  InstallEngineSystems(w);
  for (const auto& c : EverySystem()) {
    // Starts null so that a throwing lookup, after which the loop goes on, also fails the next
    // check instead of reading an unset pointer.
    void* system = nullptr;
    EXPECT_NO_THROW(system = c.get(w)) << c.name;
    EXPECT_NE(system, nullptr) << c.name;
    EXPECT_EQ(system, c.find(w)) << c.name;
    EXPECT_THROW(c.service(w), InvalidOperationError) << c.name;
  }
}

TEST(EngineSystemsTest, ABareWorldMakesNoSystemAndTheErrorNamesTheOneAskedFor) {
  World w;
  for (const auto& c : EverySystem()) {
    try {
      c.get(w);
      // Reached only when the lookup returned instead of throwing. ADD_FAILURE does not stop the
      // test, so the remaining systems are still tried.
      ADD_FAILURE() << c.name << " was made on first use";
    } catch (const MissingSystemError& e) {
      EXPECT_EQ(e.SystemName(), c.name);
      EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
    }
    EXPECT_EQ(c.find(w), nullptr) << c.name;
    EXPECT_EQ(c.service(w), nullptr) << c.name;
  }
}

TEST(EngineSystemsTest, InstallingTwiceIsRefused) {
  World w;
  InstallEngineSystems(w);
  EXPECT_THROW(InstallEngineSystems(w), InvalidOperationError);
  EXPECT_THROW(w.AddSystem<PhysicsSystem>(), InvalidOperationError);
}

TEST(EngineSystemsTest, SystemsHookTheirStagesInTheWrittenOrder) {
  // Input runs InputSystem before UiSystem; a hook added after the root runs after both.
  World w;
  InstallEngineSystems(w);
  auto& input = w.System<InputSystem>();
  bool downSeenByLaterHook = false;
  w.AddStageHook(FrameStage::Input, [&](float) { downSeenByLaterHook = input.GetKeyDown(KeyCode::Space); });
  // Pressed after the hook was added and before the frame. The flag is set from inside the Input
  // stage, so it tells what was visible there, not after Frame returned.
  input.KeyDown(KeyCode::Space);
  w.Frame(1 / 60.0f);
  EXPECT_TRUE(downSeenByLaterHook);
}

}  // namespace
}  // namespace skyrend
