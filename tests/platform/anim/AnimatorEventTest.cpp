/*
 * Steps a state machine by chosen amounts of time and checks which clip events reach its sink, and
 * in what order. A step first advances the states and gathers the events it crossed, then hands
 * them to the sink in the order of their moments, whichever layer or state they come from.
 * Handlers may therefore change the machine during delivery without altering the current step's
 * events. Most times are binary fractions such as 0.25, so that sums land exactly on event times.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Errors.h"
#include "platform/anim/AnimTestRig.h"
#include "platform/anim/AnimatorStateMachine.h"

namespace skyrend {
namespace {

using namespace animtest;
using P = AnimatorParameterType;
using M = AnimatorConditionMode;

struct EventLog {
  std::vector<std::string> names;
  // The sink captures this log by address, so the log must stay in place and alive while the
  // machine can still deliver events.
  void Attach(AnimatorStateMachine& m) {
    m.SetEventSink([this](const AnimationEvent& e) { names.push_back(e.functionName); });
  }
  // Empties the list as it returns it, so the next check sees only what was delivered since.
  std::vector<std::string> Take() { return std::exchange(names, {}); }
};

AnimatorController OneState(std::shared_ptr<AnimationClip> clip) {
  AnimatorController c;
  c.layers = {Layer("Base", {State("S", std::move(clip))})};
  return c;
}

TEST(AnimatorEventTest, EventFiresOnTheFrameThatCrossesItAndAgainOnTheNextLoop) {
  AnimatorStateMachine m(OneState(MakeClip("Walk", 1.0f, true, {Ev(0.5f, "Step")})), nullptr);
  EventLog log;
  log.Attach(m);
  std::vector<int> firingFrames;
  const float dt = 1.0f / 60.0f;
  for (int frame = 1; frame <= 120; ++frame) {
    // Evaluate's result is above zero on the frames that deliver an event, which gives the frame
    // numbers without a look at the log.
    if (m.Evaluate(dt) > 0) firingFrames.push_back(frame);
  }
  // 0.5 s is crossed during frame 30 (29/60 < 0.5 <= 30/60) and 1.5 s during frame 90.
  EXPECT_EQ(firingFrames, (std::vector<int>{30, 90}));
  EXPECT_EQ(log.Take(), (std::vector<std::string>{"Step", "Step"}));
}

TEST(AnimatorEventTest, ABigStepFiresEveryCrossedEventOnceInTimeOrderAcrossTheLoop) {
  // Authored out of order on purpose: delivery follows time, not the list.
  AnimatorStateMachine m(OneState(MakeClip("Loop", 1.0f, true,
                                           {Ev(0.75f, "C"), Ev(0.25f, "B"), Ev(0.0f, "A"), Ev(1.0f, "End")})),
                         nullptr);
  EventLog log;
  log.Attach(m);
  m.Evaluate(0.5f);  // entering at 0 counts the event at 0
  EXPECT_EQ(log.Take(), (std::vector<std::string>{"A", "B"}));
  // The time passes 0.75 (C), 1.0 (End, then A), 1.25 (B), 1.75 (C) and 2.0 (End, then A). An
  // event on the step's last moment belongs to this step.
  m.Evaluate(1.5f);  // 0.5 -> 2.0
  // The end of one loop and the start of the next are the same moment: end first.
  EXPECT_EQ(log.Take(), (std::vector<std::string>{"C", "End", "A", "B", "C", "End", "A"}));
  // A step of zero length that rests on the loop boundary must not deliver End and A again.
  m.Evaluate(0.0f);
  m.Evaluate(0.25f);  // 2.0 -> 2.25: the start of the third loop was already delivered
  EXPECT_EQ(log.Take(), (std::vector<std::string>{"B"}));
}

TEST(AnimatorEventTest, OneShotClipDeliversItsEndEventOnceAndNothingAfter) {
  AnimatorStateMachine m(OneState(MakeClip("Win", 1.0f, false, {Ev(1.0f, "WinAnimEnd")})), nullptr);
  EventLog log;
  log.Attach(m);
  // Three steps reach 0.75, short of the end event at 1.0; the fourth lands on it exactly.
  for (int i = 0; i < 3; ++i) m.Evaluate(0.25f);
  EXPECT_TRUE(log.names.empty());
  m.Evaluate(0.25f);
  EXPECT_EQ(log.Take(), (std::vector<std::string>{"WinAnimEnd"}));
  for (int i = 0; i < 8; ++i) m.Evaluate(0.25f);
  EXPECT_TRUE(log.names.empty());
  // Twelve steps of 0.25 make 3.0: the time of a one-shot clip runs on past its end, yet the end
  // event is not repeated.
  EXPECT_FLOAT_EQ(m.GetCurrentStateInfo(0).normalizedTime, 3.0f);
}

TEST(AnimatorEventTest, BothSidesOfATransitionDeliverInTimeOrder) {
  AnimatorController c;
  c.parameters = {Param("Go", P::Trigger)};
  c.layers = {Layer(
      "Base", {State("A", MakeClip("A", 1.0f, true, {Ev(0.5f, "A.half")}), {To("B", {{M::If, "Go"}}, 1.0f)}),
               State("B", MakeClip("B", 1.0f, true, {Ev(0.0f, "B.start"), Ev(0.25f, "B.quarter")}))})};
  AnimatorStateMachine m(c, nullptr);
  EventLog log;
  log.Attach(m);
  m.Evaluate(0.375f);
  m.SetTrigger("Go");
  // Sorted by their offset within the step: B.start at 0, A.half at 0.125 (0.5 - 0.375) and
  // B.quarter at 0.25. The one-second blend keeps A playing, so its event still counts.
  m.Evaluate(0.25f);  // A 0.375 -> 0.625, B 0 -> 0.25
  EXPECT_EQ(log.Take(), (std::vector<std::string>{"B.start", "A.half", "B.quarter"}));
}

TEST(AnimatorEventTest, EventsOfAnExitTimeTransitionSplitTheStepAtTheExitMoment) {
  AnimatorController c;
  c.layers = {
      Layer("Base", {State("A", MakeClip("A", 1.0f, false, {Ev(0.9f, "A.late")}), {ExitTo("B", 0.5f)}),
                     State("B", MakeClip("B", 1.0f, false, {Ev(0.1f, "B.early")}))})};
  AnimatorStateMachine m(c, nullptr);
  EventLog log;
  log.Attach(m);
  // A leaves at 0.5 s; B then plays 0.5 s. A's 0.9 is never reached, B's 0.1 is.
  m.Evaluate(1.0f);
  // B.early falls 0.6 s into the step: 0.5 s until the exit plus 0.1 s in B.
  EXPECT_EQ(log.Take(), (std::vector<std::string>{"B.early"}));
}

TEST(AnimatorEventTest, EventsOfEveryLayerAreDeliveredAndLayerWeightDoesNotSilenceThem) {
  AnimatorController c;
  c.layers = {Layer("Base", {State("S", MakeClip("Base", 1.0f, true, {Ev(0.3f, "Base")}))}),
              Layer("Upper", {State("S", MakeClip("Upper", 1.0f, true, {Ev(0.2f, "Attack")}))}, 0.0f)};
  AnimatorStateMachine m(c, nullptr);
  EventLog log;
  log.Attach(m);
  m.Evaluate(0.5f);
  // Upper has weight 0 and comes second in the list, yet its event at 0.2 s goes ahead of Base's
  // at 0.3 s, because layers are merged by time.
  EXPECT_EQ(log.Take(), (std::vector<std::string>{"Attack", "Base"}));
}

TEST(AnimatorEventTest, EventCarriesItsParameters) {
  AnimationEvent e = Ev(0.0f, "Hit");
  e.stringParameter = "heavy";
  e.floatParameter = 2.5f;
  e.intParameter = 3;
  AnimatorStateMachine m(OneState(MakeClip("S", 1.0f, false, {e})), nullptr);
  AnimationEvent seen;
  // The event is copied because the sink gets a reference that need not outlive the call.
  m.SetEventSink([&](const AnimationEvent& got) { seen = got; });
  m.Evaluate(0.1f);
  EXPECT_EQ(seen.functionName, "Hit");
  EXPECT_EQ(seen.stringParameter, "heavy");
  EXPECT_FLOAT_EQ(seen.floatParameter, 2.5f);
  EXPECT_EQ(seen.intParameter, 3);
}

TEST(AnimatorEventTest, HandlersMayDriveTheMachineButNotReEvaluateIt) {
  AnimatorController c;
  c.parameters = {Param("Done", P::Trigger)};
  c.layers = {Layer("Base", {State("A", MakeClip("A", 1.0f, true, {Ev(0.5f, "Mid"), Ev(0.6f, "Later")}),
                                   {To("B", {{M::If, "Done"}})}),
                             State("B", nullptr)})};
  AnimatorStateMachine m(c, nullptr);
  std::vector<std::string> seen;
  bool nestedThrew = false;
  // Each call sets the trigger, restarts A at 0 and tries a nested step. The exception is caught
  // here, since one that escaped would also end the outer Evaluate.
  m.SetEventSink([&](const AnimationEvent& e) {
    seen.push_back(e.functionName);
    m.SetTrigger("Done");
    m.Play("A", 0, 0.0f);
    try {
      m.Evaluate(0.1f);
    } catch (const InvalidOperationError&) {
      nestedThrew = true;
    }
  });
  m.Evaluate(0.75f);
  // The step's events were gathered before any handler ran, so both arrive.
  EXPECT_EQ(seen, (std::vector<std::string>{"Mid", "Later"}));
  EXPECT_TRUE(nestedThrew);
  // Play took effect at once, but the trigger has to wait for the next step, whose zero-duration
  // transition then goes to B.
  EXPECT_EQ(m.GetCurrentStateInfo(0).name, "A");
  m.Evaluate(0.1f);
  EXPECT_EQ(m.GetCurrentStateInfo(0).name, "B");
}

TEST(AnimatorEventTest, AHandlerMayReplaceTheSinkWhichTakesOverAfterTheStep) {
  AnimatorStateMachine m(OneState(MakeClip("S", 1.0f, true, {Ev(0.25f, "A"), Ev(0.5f, "B")})), nullptr);
  std::vector<std::string> first, second;
  m.SetEventSink([&](const AnimationEvent& e) {
    first.push_back(e.functionName);
    // This replaces the sink while it is running. The old one still gets B at 0.5 in the same
    // step, so the machine must keep it alive until delivery ends.
    m.SetEventSink([&](const AnimationEvent& later) { second.push_back(later.functionName); });
  });
  m.Evaluate(0.75f);
  // Goes from 0.75 to 1.25 and so reaches A in the second loop, but not B at 1.5.
  m.Evaluate(0.5f);
  EXPECT_EQ(first, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(second, (std::vector<std::string>{"A"}));
}

TEST(AnimatorEventTest, AThrowingHandlerLeavesTheMachineUsable) {
  AnimatorStateMachine m(OneState(MakeClip("S", 1.0f, true, {Ev(0.5f, "Boom")})), nullptr);
  m.SetEventSink([](const AnimationEvent&) { throw std::runtime_error("handler failed"); });
  EXPECT_THROW(m.Evaluate(0.75f), std::runtime_error);
  m.SetEventSink(nullptr);
  EXPECT_NO_THROW(m.Evaluate(0.25f));
  // The time had already moved to 0.75 when the handler threw, and that progress is kept: 0.75 +
  // 0.25 = 1.0.
  EXPECT_FLOAT_EQ(m.GetCurrentStateInfo(0).normalizedTime, 1.0f);
}

TEST(AnimatorEventTest, PlayingBackwardsDeliversEventsInReverse) {
  AnimatorController c = OneState(MakeClip("S", 1.0f, true, {Ev(0.25f, "A"), Ev(0.75f, "B")}));
  AnimatorStateMachine m(c, nullptr);
  EventLog log;
  log.Attach(m);
  m.Play("S", 0, 1.0f);
  m.SetSpeed(-1.0f);
  // With speed -1 the time falls from 1.0 to 0.1 and passes 0.75 before 0.25.
  m.Evaluate(0.9f);
  EXPECT_EQ(log.Take(), (std::vector<std::string>{"B", "A"}));
}

}  // namespace
}  // namespace skyrend
