/*
 * Compiles a small valid controller into a graph and checks the lookups that the graph offers,
 * then damages the controller in one way at a time and checks that compiling it is refused. The
 * error text is part of the contract: it must name the controller and the exact spot, so that
 * whoever authored the content can find it. Clips have their own check, which the last test calls
 * directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Errors.h"
#include "platform/anim/AnimTestRig.h"
#include "platform/anim/AnimatorGraph.h"
#include "platform/anim/AnimatorHash.h"

namespace skyrend {
namespace {

using namespace animtest;
using P = AnimatorParameterType;
using M = AnimatorConditionMode;

// The order here fixes the indexes used below: Idle is state 0 and Walk is state 1, while Alive is
// parameter 1. Idle has no clip, which is valid, and its transition compares the float Speed,
// which several of the damaged cases rely on.
AnimatorController ValidController() {
  AnimatorController c;
  c.name = "Monster";
  c.parameters = {Param("Speed", P::Float), Param("Alive", P::Bool), Param("Win", P::Trigger),
                  Param("Kind", P::Int)};
  auto walk = MakeClip("Walk", 1.0f, true, {Ev(0.5f, "Step")});
  AddMove(*walk, "Body", glm::vec3(0.0f), glm::vec3(1.0f));
  c.layers = {Layer("Base Layer", {State("Idle", nullptr, {To("Walk", {{M::Greater, "Speed", 0.1f}})}),
                                   State("Walk", walk, {ExitTo("Idle", 0.9f)})})};
  return c;
}

TEST(AnimatorGraphTest, CompilesStatesTransitionsAndBindings) {
  AnimatorGraph graph(ValidController());
  ASSERT_EQ(graph.Layers().size(), 1u);
  EXPECT_EQ(graph.States().size(), 2u);
  EXPECT_EQ(graph.Transitions().size(), 2u);
  // Only Walk has a curve, on the path "Body", so the graph holds one binding.
  ASSERT_EQ(graph.Bindings().size(), 1u);
  EXPECT_EQ(graph.Bindings()[0].path, "Body");
  EXPECT_EQ(graph.FindState(0, "Walk"), 1);
  // A state is found by its bare name or with the layer's name and a dot in front. The whole name
  // must match, so "Walkx" gives -1 and not the index of Walk.
  EXPECT_EQ(graph.FindState(0, "Base Layer.Walk"), 1);
  EXPECT_EQ(graph.FindState(0, "Base Layer.Walkx"), -1);
  // The hash is taken over the full name with the layer, and the lookup leads back to Idle at
  // index 0.
  EXPECT_EQ(graph.FindStateByHash(0, AnimatorStringToHash("Base Layer.Idle")), 0);
  EXPECT_EQ(graph.FindParameter("Alive"), 1);
  // Parameter names are case-sensitive, and an unknown one gives -1 instead of throwing.
  EXPECT_EQ(graph.FindParameter("alive"), -1);
}

TEST(AnimatorGraphTest, HashIsUsableAtCompileTime) {
  constexpr int id = AnimatorStringToHash("Speed");
  // This compiles only while the hash function is constexpr; a change that made it runtime-only
  // would break the build here.
  static_assert(id == AnimatorStringToHash("Speed"));
  EXPECT_NE(id, AnimatorStringToHash("speed"));
}

TEST(AnimatorGraphTest, RejectsContentThatCannotRunAsAuthored) {
  struct Case {
    const char* name;
    std::function<void(AnimatorController&)> spoil;
    const char* fragment;
  };
  // Gives the Idle state of the controller passed in. The explicit reference return type matters:
  // without it the lambda would return a copy, the edits would be lost and the controller would
  // stay valid.
  auto base = [](AnimatorController& c) -> AnimatorState& { return c.layers[0].states[0]; };
  const Case cases[] = {
      {"unknown destination", [&](auto& c) { base(c).transitions[0].destinationState = "Run"; },
       "no state named 'Run'"},
      {"unknown parameter", [&](auto& c) { base(c).transitions[0].conditions[0].parameter = "Sped"; },
       "unknown parameter 'Sped'"},
      {"mode of another type", [&](auto& c) { base(c).transitions[0].conditions[0].mode = M::If; },
       "If does not apply to float parameter 'Speed'"},
      {"trigger with IfNot",
       [&](auto& c) {
         base(c).transitions[0].conditions = {{M::IfNot, "Win", 0.0f}};
       },
       "IfNot does not apply to trigger"},
      {"neither exit time nor condition", [&](auto& c) { base(c).transitions[0].conditions.clear(); },
       "needs at least one condition"},
      {"any state with exit time",
       [&](auto& c) {
         // The condition is there so that the exit time is the only fault; without it the error
         // could be about a missing condition.
         c.layers[0].anyStateTransitions = {ExitTo("Idle", 0.5f, 0.0f, {{M::If, "Alive"}})};
       },
       "Any State transition cannot have an exit time"},
      {"duplicate state", [&](auto& c) { c.layers[0].states[1].name = "Idle"; },
       "state 'Idle' is declared twice"},
      {"duplicate parameter", [&](auto& c) { c.parameters.push_back(Param("Speed", P::Bool)); },
       "parameter 'Speed' is declared twice"},
      {"speed multiplier not float", [&](auto& c) { base(c).speedMultiplierParameter = "Alive"; },
       "speed multiplier 'Alive' is not a float parameter"},
      {"missing default state", [&](auto& c) { c.layers[0].defaultState = "Sleep"; },
       "default state 'Sleep' does not exist"},
      {"negative duration", [&](auto& c) { base(c).transitions[0].duration = -1.0f; }, "duration -1"},
      {"layer without states", [&](auto& c) { c.layers.push_back(Layer("Upper", {})); },
       "layer 'Upper': it has no state"},
      {"no layers", [&](auto& c) { c.layers.clear(); }, "it has no layer"},
      {"event outside clip",
       [&](auto& c) {
         // The clip lasts 1 s and the event sits at 1.5 s. Building the graph must check the clips
         // too, not just the states.
         auto clip = MakeClip("Hit", 1.0f, false, {Ev(1.5f, "Attack")});
         base(c).clip = clip;
       },
       "event 0 'Attack' at 1.5 s lies outside the clip's 1 s"},
      {"keys out of order",
       [&](auto& c) {
         auto clip = MakeClip("Hit", 1.0f, false);
         TransformCurve curve;
         curve.path = "Arm";
         // Key 0 is at 0.5 and key 1 at 0.2, so the message must point at key 1, the first to go
         // back in time.
         curve.scale.keys = {{0.5f, glm::vec3(1.0f)}, {0.2f, glm::vec3(2.0f)}};
         clip->curves.push_back(curve);
         base(c).clip = clip;
       },
       "curve 'Arm': scale key 1: keys are not in time order"},
  };
  for (const auto& c : cases) {
    // A new controller for each case keeps the damage of one from hiding or causing the error of
    // the next.
    AnimatorController controller = ValidController();
    c.spoil(controller);
    // A try block instead of EXPECT_THROW gives access to the message. An exception of another
    // type is not caught here and fails the whole test.
    try {
      AnimatorGraph graph(controller);
      // Reached only when the constructor accepted the content. The failure is recorded without
      // leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const ArgumentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << c.name << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find("animator controller 'Monster'"), std::string::npos) << c.name;
    }
  }
}

TEST(AnimatorGraphTest, ClipProblemNamesTheClip) {
  auto clip = MakeClip("Die", -1.0f, false);
  // The same check is offered in two forms: FindProblem returns the text, while Validate throws.
  EXPECT_NE(clip->FindProblem().find("clip 'Die': length -1"), std::string::npos);
  EXPECT_THROW(clip->Validate(), ArgumentError);
  // A length of zero is valid, and an event at 0 then lies inside the clip; only a negative length
  // is refused.
  EXPECT_EQ(MakeClip("Ok", 0.0f, false, {Ev(0.0f, "Start")})->FindProblem(), "");
}

}  // namespace
}  // namespace skyrend
