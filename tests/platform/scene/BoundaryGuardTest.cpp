// Game code that throws anything at an engine boundary is logged with its component's type and object's
// name, and the frame goes on; engine invariants are checked asserts whose handler tests can hook.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/Assert.h"
#include "platform/Log.h"
#include "platform/scene/World.h"

namespace skyrend {
namespace {

enum class Where {
  Frame,
  PhysicsStep,
  AfterFrame,
  Start,
  Pause,
  Quit,
  Routine,
  DelayedCall,
  Disable,
  Destroy
};

// Throws from the one place chosen by its constructor argument and behaves normally everywhere
// else, so a logged failure can only come from the boundary under test.
class Faulty : public Behaviour {
 public:
  Faulty(Where where, bool standard) : _where(where), _standard(standard) {
    // Exposed in the constructor so that the name already exists when OnCreate schedules it.
    ExposeOperation("Later", [this] { Throw(); });
  }
  const char* TypeName() const override { return "Faulty"; }

 protected:
  // A routine and a delayed call are not hooks that the engine calls by itself, so these two cases
  // are set up here and fail later, when the frame reaches them.
  void OnCreate() override {
    if (_where == Where::Routine) StartRoutine(Run());
    if (_where == Where::DelayedCall) Invoke("Later", 0.0f);
  }
  void OnStart() override { Maybe(Where::Start); }
  void OnFrame(float) override { Maybe(Where::Frame); }
  void OnPhysicsStep(float) override { Maybe(Where::PhysicsStep); }
  void OnAfterFrame(float) override { Maybe(Where::AfterFrame); }
  void OnApplicationPause(bool) override { Maybe(Where::Pause); }
  void OnApplicationQuit() override { Maybe(Where::Quit); }
  void OnDisable() override { Maybe(Where::Disable); }
  void OnDestroy() override { Maybe(Where::Destroy); }

 private:
  Routine Run() {
    // A routine's first step runs inside StartRoutine, which here means inside OnCreate. Waiting a
    // frame first moves the throw to the routine's own resumption, the boundary this case is
    // about.
    co_await WaitForNextFrame();
    Throw();
  }
  void Maybe(Where w) {
    if (w == _where) Throw();
  }
  // The int has no what() text, so it exercises the path for exceptions outside the std::exception
  // family, where the log must say so instead.
  void Throw() {
    if (_standard) throw std::runtime_error("standard failure");
    throw 7;
  }
  Where _where;
  bool _standard;
};

class Counter : public Behaviour {
 public:
  int frames = 0;

 protected:
  void OnFrame(float) override { ++frames; }
};

TEST(BoundaryGuardTest, AnythingThrownAtABoundaryIsLoggedWithTypeAndNameAndTheFrameGoesOn) {
  struct Case {
    Where where;
    const char* hook;
  };
  const Case cases[] = {
      {Where::Frame, "OnFrame"},
      {Where::PhysicsStep, "OnPhysicsStep"},
      {Where::AfterFrame, "OnAfterFrame"},
      {Where::Start, "OnStart"},
      {Where::Pause, "OnApplicationPause"},
      {Where::Quit, "OnApplicationQuit"},
      {Where::Routine, "routine"},
      {Where::DelayedCall, "Later"},
      {Where::Disable, "OnDisable"},
      {Where::Destroy, "OnDestroy"},
  };
  for (const Case& c : cases)
    for (bool standard : {true, false}) {
      SCOPED_TRACE(std::string(c.hook) + (standard ? " std::exception" : " int"));
      LogCapture log;
      World w;
      auto& bad = w.CreateObject("Gremlin");
      bad.AddComponent<Faulty>(c.where, standard);
      auto* counter = w.CreateObject("after").AddComponent<Counter>();
      // At 0.02 s a frame a physics step comes due, so these frames cover start, physics, frame,
      // after-frame, routine and delayed call. Pause and quit are raised by hand afterwards.
      for (int i = 0; i < 3; ++i) w.Frame(0.02f);
      w.RaiseApplicationPause(true);
      w.RaiseApplicationQuit();
      w.Destroy(&bad);
      // Destroy is deferred to the end of a frame, so OnDisable and OnDestroy fail in this fourth
      // one. The counter must therefore read 3 + 1 = 4, whichever hook threw.
      w.Frame(0.02f);
      EXPECT_EQ(counter->frames, 4);
      EXPECT_TRUE(log.Contains(std::string(c.hook) + " of Faulty 'Gremlin' failed"));
      EXPECT_TRUE(log.Contains(standard ? "standard failure" : "not a std::exception"));
    }
}

TEST(BoundaryGuardTest, AStageHookThatThrowsNamesItsStage) {
  LogCapture log;
  World w;
  int rendered = 0;
  // The camera stage runs before the render stage, so the count below proves that the rest of the
  // frame survived the throw.
  w.AddStageHook(FrameStage::Camera, [](float) { throw 1; });
  w.AddStageHook(FrameStage::Render, [&](float) { ++rendered; });
  w.Frame(0.02f);
  EXPECT_EQ(rendered, 1);
  EXPECT_TRUE(log.Contains("engine stage of 'camera' failed"));
}

TEST(BoundaryGuardTest, AFailedCheckReachesTheHookedHandlerWithItsReason) {
  std::vector<AssertFailure> failures;
  std::vector<std::string> reasons;
  // The handler records and returns, so execution continues after a failed check. It is declared
  // before the world below and so stays installed until that world has been torn down.
  ScopedAssertHandler hook([&](const AssertFailure& f) {
    failures.push_back(f);
    reasons.emplace_back(f.why);
  });
  int one = 1;
  SKYREND_ASSERT(one == 1, "holds");
  EXPECT_TRUE(failures.empty());
  SKYREND_ASSERT(one == 2, "one is not two");
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(reasons[0], "one is not two");
  EXPECT_EQ(failures[0].expression, "one == 2");
  EXPECT_GT(failures[0].line, 0);

  // An engine table guards itself: the same object registered twice is a bug, caught here.
  World w;
  auto& o = w.CreateObject("twice");
  // CreateObject has already registered the object, so this call is the second registration and
  // adds the second recorded failure.
  w.Registry().Register(o);
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_EQ(reasons[1], "an object is registered once, with one world");
}

}  // namespace
}  // namespace skyrend
