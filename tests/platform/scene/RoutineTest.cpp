/*
 * Drives coroutines owned by behaviours through the world's frames and checks when each kind of
 * wait resumes. Routines run up to their first wait inside StartRoutine, then continue only as
 * frames or physics steps pass, so the tests choose frame lengths that land on either side of a
 * deadline. Other tests cover what ends a routine early, stepping order, and calls scheduled by
 * name.
 */
#include <gtest/gtest.h>

#include "ProbeBehaviour.h"
#include "platform/Log.h"

namespace skyrend {
namespace {

class Runner : public Behaviour {
 public:
  std::vector<std::string> log;
  bool flag = false;
  // Chains three kinds of wait and logs after each, so the last log entry tells which wait the
  // routine is held at.
  Routine Seconds() {
    log.push_back("begin");
    co_await WaitForSeconds(0.5f);
    log.push_back("half");
    co_await WaitForNextFrame();
    log.push_back("frame");
    co_await WaitUntil{[this] { return flag; }};
    log.push_back("flag");
  }
  Routine Physics() {
    co_await WaitForPhysicsStep();
    log.push_back("physics");
  }
  Routine Throws() {
    co_await WaitForNextFrame();
    throw std::runtime_error("routine broke");
  }
  Routine Forever() {
    for (;;) {
      log.push_back("tick");
      co_await WaitForNextFrame();
    }
  }
};

TEST(RoutineTest, FirstStepRunsAtOnceAndWaitsResumeInGameTime) {
  World w;
  auto* r = w.CreateObject("r").AddComponent<Runner>();
  r->StartRoutine(r->Seconds());
  EXPECT_EQ(r->log, (std::vector<std::string>{"begin"}));
  // Four frames make 0.4 s, short of the 0.5 s wait. The fifth frame below reaches it.
  for (int i = 0; i < 4; ++i) w.Frame(0.1f);
  EXPECT_EQ(r->log.size(), 1u);
  w.Frame(0.1f);
  EXPECT_EQ(r->log.back(), "half");
  w.Frame(0.1f);
  EXPECT_EQ(r->log.back(), "frame");
  // The flag is still false, so this frame tests the condition and leaves the routine waiting.
  w.Frame(0.1f);
  EXPECT_EQ(r->log.back(), "frame");
  r->flag = true;
  w.Frame(0.1f);
  EXPECT_EQ(r->log.back(), "flag");
  EXPECT_EQ(w.Routines().RunningCount(), 0);
}

TEST(RoutineTest, RoutinesStepInTheOrderTheyStartedWhateverSlotsTheyReuse) {
  struct Ticker : Behaviour {
    std::vector<std::string>* log = nullptr;
    Routine Tick(std::string name) {
      for (;;) {
        co_await WaitForNextFrame();
        log->push_back(name);
      }
    }
  };
  World w;
  std::vector<std::string> log;
  auto* t = w.CreateObject("t").AddComponent<Ticker>();
  t->log = &log;
  RoutineHandle a = t->StartRoutine(t->Tick("a"));
  t->StartRoutine(t->Tick("b"));
  t->StartRoutine(t->Tick("c"));
  // Frees a slot ahead of "b" and "c". If stepping followed slot order, "d" would run first, but
  // start order puts it last.
  t->StopRoutine(a);
  t->StartRoutine(t->Tick("d"));  // takes the slot "a" left
  w.Frame(0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "c", "d"}));
}

TEST(RoutineTest, PhysicsStepWaitResumesInsideTheNextStep) {
  World w;
  auto* r = w.CreateObject("r").AddComponent<Runner>();
  r->StartRoutine(r->Physics());
  // Half of a 0.02 s physics step, so none runs yet. The second frame completes the step and
  // resumes the routine.
  w.Frame(0.01f);
  EXPECT_TRUE(r->log.empty());
  w.Frame(0.01f);
  EXPECT_EQ(r->log, (std::vector<std::string>{"physics"}));
}

TEST(RoutineTest, DeactivatingOrDestroyingTheOwnerEndsIt) {
  World w;
  auto& o = w.CreateObject("r");
  auto* r = o.AddComponent<Runner>();
  r->StartRoutine(r->Forever());
  w.Frame(0.1f);
  // Two ticks are logged by now, one at the start and one from the first frame. Deactivation ends
  // the routine for good, so reactivating adds no third.
  o.SetActive(false);
  o.SetActive(true);
  w.Frame(0.1f);
  EXPECT_EQ(r->log.size(), 2u);
  auto h = r->StartRoutine(r->Forever());
  EXPECT_TRUE(w.Routines().IsRunning(h));
  w.Destroy(&o);
  // The destruction takes effect at the end of this frame, and the routine ends with its owner.
  w.Frame(0.1f);
  EXPECT_FALSE(w.Routines().IsRunning(h));
}

TEST(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
  World w;
  LogCapture log;
  auto* r = w.CreateObject("Thrower").AddComponent<Runner>();
  auto h = r->StartRoutine(r->Throws());
  w.Frame(0.1f);
  EXPECT_FALSE(w.Routines().IsRunning(h));
  EXPECT_TRUE(log.Contains("routine broke"));
  EXPECT_TRUE(log.Contains("Thrower"));
}

TEST(RoutineTest, WaitingOnAnAbsentHandleWaitsOneFrame) {
  struct State {
    int dummy;
  };
  class Waiter : public Behaviour {
   public:
    int stage = 0;
    Routine Run() {
      // The null second field leaves nothing to poll. The wait must still yield once, so the stage
      // stays 0 after the start and becomes 1 on the next frame.
      co_await WaitForPoll<State>{{0}, nullptr, true};
      stage = 1;
    }
  };
  World w;
  auto* r = w.CreateObject("w").AddComponent<Waiter>();
  r->StartRoutine(r->Run());
  EXPECT_EQ(r->stage, 0);
  w.Frame(0.1f);
  EXPECT_EQ(r->stage, 1);
}

TEST(RoutineTest, WaitForRoutineResumesWhenTheOtherEnds) {
  class Chain : public Behaviour {
   public:
    std::vector<int> order;
    Routine Inner() {
      co_await WaitForSeconds(0.2f);
      order.push_back(1);
    }
    Routine Outer() {
      // Inner runs to its own wait before this returns, so the handle below refers to a routine
      // still in progress.
      auto h = StartRoutine(Inner());
      co_await WaitForRoutine{h, &GetWorld().Routines()};
      order.push_back(2);
    }
  };
  World w;
  auto* c = w.CreateObject("c").AddComponent<Chain>();
  c->StartRoutine(c->Outer());
  // Inner needs 0.2 s, about two frames. The spare frames let Outer notice that it ended without
  // depending on the exact frame.
  for (int i = 0; i < 5; ++i) w.Frame(0.1f);
  EXPECT_EQ(c->order, (std::vector<int>{1, 2}));
}

TEST(RoutineTest, DelayedCallsByNameRunAfterTheirDelayAndCanBeCancelled) {
  class Caller : public Behaviour {
   public:
    int revived = 0;
    Caller() {
      ExposeOperation("Revive", [this] { ++revived; });
    }
  };
  World w;
  auto* c = w.CreateObject("c").AddComponent<Caller>();
  // Still pending at 0.2 s and run at 0.3 s. The call fires once and is then no longer listed as
  // pending.
  c->Invoke("Revive", 0.25f);
  EXPECT_TRUE(c->IsInvoking("Revive"));
  w.Frame(0.2f);
  EXPECT_EQ(c->revived, 0);
  w.Frame(0.1f);
  EXPECT_EQ(c->revived, 1);
  EXPECT_FALSE(c->IsInvoking("Revive"));
  c->Invoke("Revive", 0.1f);
  c->CancelInvoke("Revive");
  // Runs well past the 0.1 s delay, so an unchanged count shows the call was cancelled and not
  // merely late.
  w.Frame(0.5f);
  EXPECT_EQ(c->revived, 1);
  // Sending the message runs the same exposed operation at once, with no frame needed, and returns
  // true.
  EXPECT_TRUE(c->Owner().SendMessage("Revive"));
  EXPECT_EQ(c->revived, 2);
}

}  // namespace
}  // namespace skyrend
