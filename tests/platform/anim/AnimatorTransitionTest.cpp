/*
 * Checks when an animator state machine changes state and how it divides a step's time between the
 * states it passes through. Each test builds a controller, sets parameters, calls Evaluate with
 * chosen step lengths and reads the result from the state info. Targets are null throughout, since
 * the poses don't matter here. The cases cover conditions, triggers, exit times, Any State
 * transitions, speeds, blend durations, layers, Play, Rebind and disabling. Step lengths are
 * mostly sums of powers of two, so that times add up exactly at the boundaries being tested.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/anim/AnimTestRig.h"
#include "platform/anim/AnimatorStateMachine.h"

namespace skyrend {
namespace {

using namespace animtest;
using P = AnimatorParameterType;
using M = AnimatorConditionMode;

// Copies the name into a string, so the result does not depend on the temporary state info it is
// read from.
std::string Current(const AnimatorStateMachine& m, int layer = 0) {
  return std::string(m.GetCurrentStateInfo(layer).name);
}

TEST(AnimatorTransitionTest, BoolConditionSwitchesBothWays) {
  AnimatorController c;
  c.parameters = {Param("Moving", P::Bool)};
  c.layers = {
      Layer("Base", {State("Idle", MakeClip("Idle", 1.0f, true), {To("Walk", {{M::If, "Moving"}})}),
                     State("Walk", MakeClip("Walk", 1.0f, true), {To("Idle", {{M::IfNot, "Moving"}})})})};
  AnimatorStateMachine m(c, nullptr);
  m.Evaluate(0.25f);
  EXPECT_EQ(Current(m), "Idle");
  m.SetBool("Moving", true);
  m.Evaluate(0.125f);
  EXPECT_EQ(Current(m), "Walk");
  // A zero-length transition hands the whole step to the destination.
  EXPECT_FLOAT_EQ(m.GetCurrentStateInfo(0).normalizedTime, 0.125f);
  // The opposite condition on the same bool leads back, so one parameter drives both directions.
  m.SetBool("Moving", false);
  m.Evaluate(0.125f);
  EXPECT_EQ(Current(m), "Idle");
}

TEST(AnimatorTransitionTest, NumericConditionsCompareWithTheirThreshold) {
  struct Case {
    P type;
    M mode;
    float threshold;
    float value;
    bool taken;
  };
  // Greater and Less are strict: a value equal to its threshold does not take the transition. Each
  // mode listed for a type has one value that passes and one that does not.
  const Case cases[] = {
      {P::Float, M::Greater, 0.1f, 0.1f, false}, {P::Float, M::Greater, 0.1f, 0.11f, true},
      {P::Float, M::Less, 0.1f, 0.05f, true},    {P::Float, M::Less, 0.1f, 0.1f, false},
      {P::Int, M::Equals, 2.0f, 2.0f, true},     {P::Int, M::Equals, 2.0f, 3.0f, false},
      {P::Int, M::NotEquals, 2.0f, 3.0f, true},  {P::Int, M::NotEquals, 2.0f, 2.0f, false},
      {P::Int, M::Greater, 2.0f, 3.0f, true},    {P::Int, M::Greater, 2.0f, 2.0f, false},
      {P::Int, M::Less, 2.0f, 1.0f, true},       {P::Int, M::Less, 2.0f, 2.0f, false},
  };
  for (const auto& k : cases) {
    // A fresh controller and machine per case keep an earlier switch to B from hiding a later
    // failure. The transition has no duration, so one step is enough to see the outcome.
    AnimatorController c;
    c.parameters = {Param("Value", k.type)};
    c.layers = {Layer(
        "Base", {State("A", nullptr, {To("B", {{k.mode, "Value", k.threshold}})}), State("B", nullptr)})};
    AnimatorStateMachine m(c, nullptr);
    if (k.type == P::Float) {
      m.SetFloat("Value", k.value);
    } else {
      // The int cases use whole numbers, so the cast loses nothing.
      m.SetInteger("Value", static_cast<int>(k.value));
    }
    m.Evaluate(0.1f);
    EXPECT_EQ(Current(m) == "B", k.taken) << ToString(k.mode) << " " << k.threshold << " with " << k.value;
  }
}

TEST(AnimatorTransitionTest, TriggerIsConsumedByTheTransitionThatUsesIt) {
  AnimatorController c;
  c.parameters = {Param("Jump", P::Trigger)};
  c.layers = {Layer("Base", {State("Idle", MakeClip("Idle", 1.0f, true), {To("Jump", {{M::If, "Jump"}})}),
                             State("Jump", MakeClip("Jump", 0.5f, false), {ExitTo("Idle", 1.0f)})})};
  AnimatorStateMachine m(c, nullptr);
  m.SetTrigger("Jump");
  EXPECT_TRUE(m.IsTriggerSet("Jump"));
  // The trigger is cleared as soon as the transition starts, and the 0.5 s jump clip has then
  // played for 0.25 s.
  m.Evaluate(0.25f);
  EXPECT_EQ(Current(m), "Jump");
  EXPECT_FALSE(m.IsTriggerSet("Jump"));
  m.Evaluate(0.25f);  // reaches the end of the jump exactly
  EXPECT_EQ(Current(m), "Idle");
  m.Evaluate(0.25f);
  EXPECT_EQ(Current(m), "Idle") << "a consumed trigger must not jump again";
}

TEST(AnimatorTransitionTest, TriggerWaitsForAStateThatUsesItAndCanBeReset) {
  AnimatorController c;
  c.parameters = {Param("Win", P::Trigger), Param("Ready", P::Bool)};
  c.layers = {Layer("Base", {State("Busy", nullptr, {To("Idle", {{M::If, "Ready"}})}),
                             State("Idle", nullptr, {To("Win", {{M::If, "Win"}})}), State("Win", nullptr)})};
  AnimatorStateMachine m(c, nullptr);
  // Busy has no transition that uses this trigger, so evaluating it must leave the trigger set for
  // a later state.
  m.SetTrigger("Win");
  m.Evaluate(0.1f);
  EXPECT_EQ(Current(m), "Busy");
  EXPECT_TRUE(m.IsTriggerSet("Win"));
  m.SetBool("Ready", true);
  m.Evaluate(0.1f);  // Busy -> Idle, then Idle -> Win within the same step
  EXPECT_EQ(Current(m), "Win");

  // A second machine on the same controller starts with its own parameter values. With the trigger
  // withdrawn, the chain stops at Idle.
  AnimatorStateMachine reset(c, nullptr);
  reset.SetTrigger("Win");
  reset.ResetTrigger("Win");
  reset.SetBool("Ready", true);
  reset.Evaluate(0.1f);
  EXPECT_EQ(Current(reset), "Idle");
}

TEST(AnimatorTransitionTest, ExitTimeOfAOneShotIsTakenAtTheExactMomentAndTheRestOfTheStepCarriesOn) {
  AnimatorController c;
  c.layers = {Layer("Base", {State("A", MakeClip("A", 1.0f, false), {ExitTo("B", 1.0f)}),
                             State("B", MakeClip("B", 1.0f, false))})};
  AnimatorStateMachine m(c, nullptr);
  for (int i = 0; i < 3; ++i) m.Evaluate(0.25f);
  EXPECT_EQ(Current(m), "A");
  EXPECT_FLOAT_EQ(m.GetCurrentStateInfo(0).normalizedTime, 0.75f);
  // A has 0.25 s left. The step spends that reaching the exit point and gives the other 0.25 s to
  // B. Starting B at the end of the step would report 0 instead.
  m.Evaluate(0.5f);
  EXPECT_EQ(Current(m), "B");
  EXPECT_FLOAT_EQ(m.GetCurrentStateInfo(0).normalizedTime, 0.25f);
}

TEST(AnimatorTransitionTest, ExitTimeBelowOneRecursEveryLoopUntilTheConditionHolds) {
  AnimatorController c;
  c.parameters = {Param("Go", P::Bool)};
  c.layers = {Layer(
      "Base", {State("Loop", MakeClip("Loop", 1.0f, true), {ExitTo("Next", 0.5f, 0.0f, {{M::If, "Go"}})}),
               State("Next", MakeClip("Next", 1.0f, true))})};
  AnimatorStateMachine m(c, nullptr);
  // An exit time below 1 is a chance that comes round once per loop. Passing it while the
  // condition is false loses the chance for this loop.
  m.Evaluate(0.75f);  // passes 0.5 with Go false
  m.SetBool("Go", true);
  // If the missed exit point stayed pending, setting the bool would leave the loop in this step.
  m.Evaluate(0.5f);  // 1.25: the exit point of the second loop is still ahead
  EXPECT_EQ(Current(m), "Loop");
  EXPECT_FLOAT_EQ(m.GetCurrentStateInfo(0).normalizedTime, 1.25f);
  // Going from 1.25 to 1.5 takes half of the step, so Next starts with the remaining 0.25 s.
  m.Evaluate(0.5f);  // crosses 1.5
  EXPECT_EQ(Current(m), "Next");
  EXPECT_FLOAT_EQ(m.GetCurrentStateInfo(0).normalizedTime, 0.25f);
}

TEST(AnimatorTransitionTest, ExitTimeAtOrAboveOneIsReachedOnce) {
  AnimatorController c;
  c.parameters = {Param("Go", P::Bool)};
  c.layers = {Layer(
      "Base", {State("Loop", MakeClip("Loop", 1.0f, true), {ExitTo("Next", 1.5f, 0.0f, {{M::If, "Go"}})}),
               State("Next", nullptr)})};
  AnimatorStateMachine m(c, nullptr);
  // Crosses 1.5 while the condition is still false, which uses up the single chance to exit.
  m.Evaluate(2.0f);
  m.SetBool("Go", true);
  m.Evaluate(1.0f);  // 2.5 + would be a second chance if exit times above 1 recurred
  EXPECT_EQ(Current(m), "Loop");
}

TEST(AnimatorTransitionTest, AnyStateTransitionsComeFirstAndRestartTheStateOnlyWhenAllowed) {
  // Both settings of canTransitionToSelf run the same steps, and they part only in the second one,
  // when Dead is already current.
  for (bool toSelf : {false, true}) {
    AnimatorController c;
    c.parameters = {Param("Alive", P::Bool), Param("Rest", P::Bool)};
    c.parameters[0].defaultBool = true;
    AnimatorTransition die = To("Dead", {{M::IfNot, "Alive"}});
    die.canTransitionToSelf = toSelf;
    AnimatorLayer base =
        Layer("Base", {State("Walk", MakeClip("Walk", 1.0f, true), {To("Idle", {{M::If, "Rest"}})}),
                       State("Idle", nullptr), State("Dead", MakeClip("Dead", 2.0f, false))});
    base.anyStateTransitions = {die};
    c.layers = {base};
    AnimatorStateMachine m(c, nullptr);
    m.SetBool("Alive", false);
    // Walk could now go to Idle as well as to Dead, so the order of checking alone decides the
    // result.
    m.SetBool("Rest", true);
    // The switch takes no time, so Dead receives the full 0.5 s of its 2 s clip: 0.25.
    m.Evaluate(0.5f);
    EXPECT_EQ(Current(m), "Dead") << "the Any State transition is checked before the state's own";
    EXPECT_FLOAT_EQ(m.GetCurrentStateInfo(0).normalizedTime, 0.25f);
    // A restart puts the time back to 0 before the step, which gives 0.25 again. Without one, 1 s
    // of 2 s has played: 0.5.
    m.Evaluate(0.5f);
    // Restarting on every step is what a bool-driven Any State transition that may re-enter itself does.
    EXPECT_FLOAT_EQ(m.GetCurrentStateInfo(0).normalizedTime, toSelf ? 0.25f : 0.5f) << "toSelf=" << toSelf;
  }
}

TEST(AnimatorTransitionTest, SpeedMultiplierParameterScalesTheRateAndTheReportedLength) {
  AnimatorController c;
  c.parameters = {Param("AttackSpeedMultiplier", P::Float)};
  c.parameters[0].defaultFloat = 1.0f;
  AnimatorState attack = State("Attack", MakeClip("Attack", 3.0f, false));
  attack.speed = 2.0f;
  attack.speedMultiplierParameter = "AttackSpeedMultiplier";
  c.layers = {Layer("Base", {attack})};
  AnimatorStateMachine m(c, nullptr);
  // The rate is state speed times multiplier, so 0.75 s * 2 * 1 plays 1.5 s of the 3 s clip.
  m.Evaluate(0.75f);
  EXPECT_FLOAT_EQ(m.GetCurrentStateInfo(0).normalizedTime, 0.5f);
  // The rate falls to 2 * 0.5 = 1, so the next 0.75 s adds 0.25. Progress already made stays at
  // 0.5 and is not rescaled.
  m.SetFloat("AttackSpeedMultiplier", 0.5f);
  m.Evaluate(0.75f);
  const AnimatorStateInfo info = m.GetCurrentStateInfo(0);
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.75f);
  EXPECT_FLOAT_EQ(info.speed, 2.0f);
  EXPECT_FLOAT_EQ(info.speedMultiplier, 0.5f);
  EXPECT_FLOAT_EQ(info.length, 3.0f);  // 3 s clip at 2 x 0.5
  // normalised time x length x speed x multiplier is the playback position within the clip, in seconds.
  EXPECT_FLOAT_EQ(info.normalizedTime * info.length * info.speed * info.speedMultiplier, 2.25f);
}

TEST(AnimatorTransitionTest, AnimatorSpeedScalesEverythingAndZeroFreezes) {
  AnimatorController c;
  c.layers = {Layer("Base", {State("A", MakeClip("A", 1.0f, true))})};
  AnimatorStateMachine m(c, nullptr);
  m.SetSpeed(2.0f);
  // The machine's own speed scales the step: 0.125 s * 2 = 0.25 s of a 1 s clip.
  m.Evaluate(0.125f);
  EXPECT_FLOAT_EQ(m.GetCurrentStateInfo(0).normalizedTime, 0.25f);
  m.SetSpeed(0.0f);
  m.Evaluate(0.125f);
  EXPECT_FLOAT_EQ(m.GetCurrentStateInfo(0).normalizedTime, 0.25f);
}

TEST(AnimatorTransitionTest, StateInfoDuringAFixedDurationTransition) {
  AnimatorController c;
  c.parameters = {Param("Attack", P::Bool)};
  c.layers = {Layer("Base", {State("Empty", nullptr)}),
              Layer("Upper", {State("Empty", nullptr, {To("Attack", {{M::If, "Attack"}}, 0.5f)}),
                              State("Attack", MakeClip("Attack", 2.0f, false))})};
  // Layer 1, state 1 is the Attack state of the upper layer, so the tag is expected on the next
  // state during the blend.
  c.layers[1].states[1].tag = "Hit";
  AnimatorStateMachine m(c, nullptr);
  m.Evaluate(0.25f);
  EXPECT_FALSE(m.IsInTransition(1));
  // Outside a transition there is no next state. The info is still returned, marked invalid, and
  // matches no name asked of it here.
  EXPECT_FALSE(m.GetNextStateInfo(1).valid);
  EXPECT_FALSE(m.GetNextStateInfo(1).IsName("Attack"));

  m.SetBool("Attack", true);
  m.Evaluate(0.25f);
  ASSERT_TRUE(m.IsInTransition(1));
  // During a blend the source remains the current state and its time keeps running, while the
  // destination is reported as the next state.
  const AnimatorStateInfo current = m.GetCurrentStateInfo(1);
  const AnimatorStateInfo next = m.GetNextStateInfo(1);
  EXPECT_TRUE(current.IsName("Empty"));
  EXPECT_FLOAT_EQ(current.normalizedTime, 0.5f);  // an empty state counts one-second passes
  EXPECT_TRUE(next.IsName("Attack"));
  // A state answers to its bare name, to its name prefixed with its own layer, and to the hash of
  // the name. The prefix of another layer must not match.
  EXPECT_TRUE(next.IsName("Upper.Attack"));
  EXPECT_TRUE(next.IsName(AnimatorStateMachine::StringToHash("Attack")));
  EXPECT_FALSE(next.IsName("Base.Attack"));
  EXPECT_TRUE(next.IsTag("Hit"));
  // The destination has played for 0.25 s of its 2 s clip.
  EXPECT_FLOAT_EQ(next.normalizedTime, 0.125f);
  EXPECT_FLOAT_EQ(next.length, 2.0f);

  m.Evaluate(0.25f);  // the transition's 0.5 s are over
  EXPECT_FALSE(m.IsInTransition(1));
  EXPECT_TRUE(m.GetCurrentStateInfo(1).IsName("Attack"));
  // The destination keeps the time gained while blending: 0.5 s of 2 s. Restarting it at the end
  // of the blend would give 0.
  EXPECT_FLOAT_EQ(m.GetCurrentStateInfo(1).normalizedTime, 0.25f);
  EXPECT_FALSE(m.GetNextStateInfo(1).valid);
  EXPECT_FALSE(m.IsInTransition(0));
}

TEST(AnimatorTransitionTest, NormalisedDurationIsAFractionOfTheSourceStatesDuration) {
  AnimatorController c;
  c.parameters = {Param("Go", P::Trigger)};
  AnimatorTransition go = To("B", {{M::If, "Go"}}, 0.25f);
  go.hasFixedDuration = false;
  AnimatorState a = State("A", MakeClip("A", 4.0f, true), {go});
  a.speed = 2.0f;  // lasts 2 s, so the transition lasts 0.5 s
  c.layers = {Layer("Base", {a, State("B", MakeClip("B", 1.0f, true))})};
  AnimatorStateMachine m(c, nullptr);
  m.SetTrigger("Go");
  // Had 0.25 been taken as seconds, the blend would already be over at 0.375 s.
  m.Evaluate(0.375f);
  EXPECT_TRUE(m.IsInTransition(0));
  // Brings the total to 0.5 s, the end of the blend. Ignoring the speed would make it 4 * 0.25 = 1
  // s and leave it running.
  m.Evaluate(0.125f);
  EXPECT_FALSE(m.IsInTransition(0));
  EXPECT_FLOAT_EQ(m.GetCurrentStateInfo(0).normalizedTime, 0.5f);
}

TEST(AnimatorTransitionTest, OneLongStepFollowsAChainOfExitTimes) {
  AnimatorController c;
  c.layers = {Layer("Base", {State("A", MakeClip("A", 1.0f, false), {ExitTo("B", 1.0f)}),
                             State("B", MakeClip("B", 0.5f, false), {ExitTo("C", 1.0f)}),
                             State("C", MakeClip("C", 1.0f, true))})};
  AnimatorStateMachine m(c, nullptr);
  // A uses 1 s and B 0.5 s, which leaves 0.25 s of the 1.75 s step for C.
  m.Evaluate(1.75f);
  EXPECT_EQ(Current(m), "C");
  EXPECT_FLOAT_EQ(m.GetCurrentStateInfo(0).normalizedTime, 0.25f);
}

TEST(AnimatorTransitionTest, ExitPointPassedWhileBlendingInIsTakenWhenTheBlendEnds) {
  AnimatorController c;
  c.parameters = {Param("Go", P::Trigger)};
  c.layers = {Layer("Base", {State("A", MakeClip("A", 1.0f, true), {To("B", {{M::If, "Go"}}, 1.0f)}),
                             State("B", MakeClip("B", 0.5f, false), {ExitTo("C", 1.0f)}),
                             State("C", MakeClip("C", 1.0f, true))})};
  AnimatorStateMachine m(c, nullptr);
  m.SetTrigger("Go");
  m.Evaluate(0.75f);
  EXPECT_TRUE(m.IsInTransition(0));  // B is already past its end, but still blending in
  // The blend ends 0.25 s into this step and B is left at that moment, so C gets the other 0.25 s.
  // Dating the exit back to B's real end at 0.5 s would give C 0.75.
  m.Evaluate(0.5f);
  EXPECT_EQ(Current(m), "C");
  EXPECT_FLOAT_EQ(m.GetCurrentStateInfo(0).normalizedTime, 0.25f);
}

TEST(AnimatorTransitionTest, ZeroDurationTransitionsThatAlwaysHoldDoNotHangAStep) {
  AnimatorController c;
  c.parameters = {Param("On", P::Bool)};
  c.parameters[0].defaultBool = true;
  // Both transitions hold permanently and use up no time, so the step can end only through a limit
  // on the number of switches. An even number of switches returns to A.
  c.layers = {Layer("Base", {State("A", nullptr, {To("B", {{M::If, "On"}})}),
                             State("B", nullptr, {To("A", {{M::If, "On"}})})})};
  AnimatorStateMachine m(c, nullptr);
  m.Evaluate(0.1f);
  EXPECT_EQ(Current(m), "A");  // four transitions: A B A B A
  EXPECT_FALSE(m.IsInTransition(0));
}

TEST(AnimatorTransitionTest, TheFirstLayerToUseATriggerConsumesIt) {
  AnimatorController c;
  c.parameters = {Param("Win", P::Trigger)};
  // Both layers wait for the same trigger. Parameters belong to the machine and not to a layer, so
  // once the base layer has used it the upper layer finds it cleared.
  c.layers = {Layer("Base", {State("Idle", nullptr, {To("Win", {{M::If, "Win"}})}), State("Win", nullptr)}),
              Layer("Upper", {State("Idle", nullptr, {To("Win", {{M::If, "Win"}})}), State("Win", nullptr)})};
  AnimatorStateMachine m(c, nullptr);
  m.SetTrigger("Win");
  m.Evaluate(0.1f);
  EXPECT_EQ(Current(m, 0), "Win");
  EXPECT_EQ(Current(m, 1), "Idle");
}

TEST(AnimatorTransitionTest, PlayJumpsAtOnceAndAbandonsATransition) {
  AnimatorController c;
  c.parameters = {Param("Go", P::Trigger)};
  c.layers = {Layer("Base", {State("A", MakeClip("A", 1.0f, true), {To("B", {{M::If, "Go"}}, 1.0f)}),
                             State("B", MakeClip("B", 1.0f, true)), State("C", MakeClip("C", 2.0f, true))})};
  AnimatorStateMachine m(c, nullptr);
  m.SetTrigger("Go");
  m.Evaluate(0.25f);
  ASSERT_TRUE(m.IsInTransition(0));
  // The start time is normalised, so C begins 1 s into its 2 s clip, and a step of 0.5 s then adds
  // 0.25. The unfinished blend towards B is dropped.
  m.Play("C", 0, 0.5f);
  EXPECT_FALSE(m.IsInTransition(0));
  EXPECT_EQ(Current(m), "C");
  EXPECT_FLOAT_EQ(m.GetCurrentStateInfo(0).normalizedTime, 0.5f);
  m.Evaluate(0.5f);
  EXPECT_FLOAT_EQ(m.GetCurrentStateInfo(0).normalizedTime, 0.75f);
  // The id is the hash of the layer-qualified name, which Play accepts as well as a bare name.
  m.Play(AnimatorStateMachine::StringToHash("Base.A"));
  EXPECT_EQ(Current(m), "A");

  LogCapture log;
  // An unknown state leaves the current one playing, and repeating the same name logs nothing
  // more.
  m.Play("Nowhere");
  m.Play("Nowhere");
  EXPECT_EQ(Current(m), "A");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("no state 'Nowhere'"));
}

TEST(AnimatorTransitionTest, RebindReturnsToTheControllersDefaults) {
  AnimatorController c;
  c.parameters = {Param("Go", P::Bool), Param("Level", P::Int)};
  c.parameters[1].defaultInt = 3;
  c.layers = {Layer("Base", {State("A", nullptr), State("B", nullptr, {To("A", {{M::If, "Go"}})})}),
              Layer("Upper", {State("U", nullptr)}, 0.25f)};
  // The default state is deliberately not the first in the list, so Rebind must honour this name
  // and not simply fall back to index 0.
  c.layers[0].defaultState = "B";
  AnimatorStateMachine m(c, nullptr);
  // Each kind of runtime state is moved off its default here: a bool, an int, a layer weight and,
  // through the step, the current state and its time.
  m.SetBool("Go", true);
  m.SetInteger("Level", 7);
  m.SetLayerWeight(1, 1.0f);
  m.Evaluate(0.5f);
  ASSERT_EQ(Current(m), "A");
  m.Rebind();
  EXPECT_EQ(Current(m), "B");
  EXPECT_FLOAT_EQ(m.GetCurrentStateInfo(0).normalizedTime, 0.0f);
  EXPECT_FALSE(m.GetBool("Go"));
  EXPECT_EQ(m.GetInteger("Level"), 3);
  EXPECT_FLOAT_EQ(m.GetLayerWeight(1), 0.25f);
}

TEST(AnimatorTransitionTest, DisabledMachineStandsStill) {
  AnimatorController c;
  c.layers = {Layer("Base", {State("A", MakeClip("A", 1.0f, true))})};
  AnimatorStateMachine m(c, nullptr);
  m.SetEnabled(false);
  EXPECT_EQ(m.Evaluate(0.5f), 0);
  EXPECT_FLOAT_EQ(m.GetCurrentStateInfo(0).normalizedTime, 0.0f);
  m.SetEnabled(true);
  // The step made while disabled is discarded, not saved up: the time is 0.5 now, not 1.
  m.Evaluate(0.5f);
  EXPECT_FLOAT_EQ(m.GetCurrentStateInfo(0).normalizedTime, 0.5f);
}

}  // namespace
}  // namespace skyrend
