/*
 * Checks how an animator state machine stores its parameters and layer weights, without evaluating
 * a step. Each test builds a machine on the small controller from WithParameters, passes null
 * where a target resolver could go, and reads values back through the getters. Bad names, ids and
 * layer indices are expected to log a warning and give a neutral answer, so the tests for them
 * hold a LogCapture while they call.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/anim/AnimTestRig.h"
#include "platform/anim/AnimatorStateMachine.h"

namespace skyrend {
namespace {

using namespace animtest;
using P = AnimatorParameterType;

AnimatorController WithParameters() {
  AnimatorController c;
  c.name = "Monster";
  // Order matters: the defaults below are assigned by index into this list.
  c.parameters = {Param("Speed", P::Float), Param("Level", P::Int), Param("Alive", P::Bool),
                  Param("Win", P::Trigger)};
  c.parameters[0].defaultFloat = 0.5f;
  c.parameters[1].defaultInt = 2;
  c.parameters[2].defaultBool = true;
  c.layers = {Layer("Base", {State("S", nullptr)})};
  return c;
}

TEST(AnimatorParameterTest, DefaultsThenWritesByNameAndById) {
  AnimatorStateMachine m(WithParameters(), nullptr);
  EXPECT_FLOAT_EQ(m.GetFloat("Speed"), 0.5f);
  EXPECT_EQ(m.GetInteger("Level"), 2);
  EXPECT_TRUE(m.GetBool("Alive"));
  EXPECT_FALSE(m.IsTriggerSet("Win"));

  // Being constexpr, this line compiles only while StringToHash can run at compile time.
  constexpr int speedId = AnimatorStateMachine::StringToHash("Speed");
  m.SetFloat(speedId, 3.0f);
  EXPECT_FLOAT_EQ(m.GetFloat("Speed"), 3.0f);
  m.SetInteger(AnimatorStateMachine::StringToHash("Level"), 9);
  EXPECT_EQ(m.GetInteger(AnimatorStateMachine::StringToHash("Level")), 9);
  m.SetBool(AnimatorStateMachine::StringToHash("Alive"), false);
  EXPECT_FALSE(m.GetBool("Alive"));
  m.SetTrigger(AnimatorStateMachine::StringToHash("Win"));
  EXPECT_TRUE(m.IsTriggerSet("Win"));
  m.ResetTrigger("Win");
  EXPECT_FALSE(m.IsTriggerSet("Win"));
}

TEST(AnimatorParameterTest, UnknownOrMistypedParameterWarnsOncePerNameAndChangesNothing) {
  AnimatorStateMachine m(WithParameters(), nullptr);
  LogCapture log;
  // Four bad calls over five frames make twenty, yet four warnings are expected: one for each bad
  // name or id.
  for (int frame = 0; frame < 5; ++frame) {
    m.SetFloat("Sped", 1.0f);
    m.SetBool("Speed", true);  // a float, not a bool
    m.SetFloat(12345, 1.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("Missing"), 0.0f);
  }
  EXPECT_FLOAT_EQ(m.GetFloat("Speed"), 0.5f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 4);
  EXPECT_TRUE(log.Contains("animator 'Monster': parameter 'Sped' does not exist"));
  EXPECT_TRUE(log.Contains("parameter 'Speed' is a float, not a bool"));
  EXPECT_TRUE(log.Contains("no parameter has id 12345"));
  EXPECT_TRUE(log.Contains("parameter 'Missing' does not exist"));
}

TEST(AnimatorParameterTest, LayerQueriesOutOfRangeWarnOnceAndAnswerEmpty) {
  AnimatorStateMachine m(WithParameters(), nullptr);
  LogCapture log;
  // Twelve calls through four different queries share one warning, because they all name the same
  // bad layer.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(m.GetCurrentStateInfo(1).valid);
    EXPECT_FALSE(m.IsInTransition(1));
    EXPECT_FLOAT_EQ(m.GetLayerWeight(1), 0.0f);
    EXPECT_EQ(m.GetCurrentClip(1), nullptr);
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("layer index 1 is out of range (it has 1 layers)"));
}

TEST(AnimatorParameterTest, BaseLayerAlwaysWeighsOneAndOthersClamp) {
  AnimatorController c = WithParameters();
  // A zero weight on layer 0 must have no effect, whether it comes from the controller or from
  // SetLayerWeight.
  c.layers[0].defaultWeight = 0.0f;
  c.layers.push_back(Layer("Upper", {State("U", nullptr)}, 0.5f));
  AnimatorStateMachine m(c, nullptr);
  EXPECT_FLOAT_EQ(m.GetLayerWeight(0), 1.0f);
  m.SetLayerWeight(0, 0.2f);
  EXPECT_FLOAT_EQ(m.GetLayerWeight(0), 1.0f);
  EXPECT_FLOAT_EQ(m.GetLayerWeight(1), 0.5f);
  // Weights are held within 0 to 1, so 4 becomes 1 and -1 becomes 0.
  m.SetLayerWeight(1, 4.0f);
  EXPECT_FLOAT_EQ(m.GetLayerWeight(1), 1.0f);
  m.SetLayerWeight(1, -1.0f);
  EXPECT_FLOAT_EQ(m.GetLayerWeight(1), 0.0f);
  EXPECT_EQ(m.GetLayerIndex("Upper"), 1);
  EXPECT_EQ(m.GetLayerName(1), "Upper");
}

}  // namespace
}  // namespace skyrend
