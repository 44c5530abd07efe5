/*
 * Checks which trigger contacts a physics step reports, in which phase and in what order. A test
 * builds a small world, changes it, runs Step and reads TriggerContacts, often as the compact text
 * from Describe. Changes such as disabling, destroying or re-layering a collider are made between
 * steps and show up in the report of the next one. The numbers in the expected texts are collider
 * indices, so they depend on the order of the CreateCollider calls. Enter, stay and exit follow
 * from comparing the overlaps of the step before with the present ones.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/PhysicsTestHelpers.h"
#include "platform/physics/PhysicsWorld.h"

namespace skyrend {
namespace {

using namespace testing_physics;

constexpr float kDt = 0.02f;

// A contact written compactly, to compare whole step reports at once.
std::string Describe(const PhysicsWorld& world) {
  // Contacts keep the world's order and are joined by one space; no contacts give an empty string.
  // A side that is gone adds its mark inside the brackets, as in "exit(0,1,other gone)".
  std::string out;
  for (const TriggerContact& c : world.TriggerContacts()) {
    const char* phase = c.phase == TriggerPhase::Enter  ? "enter"
                        : c.phase == TriggerPhase::Stay ? "stay"
                                                        : "exit";
    const char* gone = c.gone == TriggerGone::Trigger ? ",trigger gone"
                       : c.gone == TriggerGone::Other ? ",other gone"
                       : c.gone == TriggerGone::Both  ? ",both gone"
                                                      : "";
    out += fmt::format("{}{}({},{}{})", out.empty() ? "" : " ", phase, c.trigger.index, c.other.index, gone);
  }
  return out;
}

// A trigger box at the origin (collider 0) and a kinematic ball (collider 1) moved along x by the test.
class TriggerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    trigger = world.CreateCollider(Box({0, 0, 0}, {2, 2, 2}, 0, true));
    ball = world.CreateBody(Kinematic({-5, 0, 0}));
    ballCollider = world.CreateCollider(OnBody(Sphere({-5, 0, 0}, 0.5f), ball));
  }
  std::string StepTo(float x) {
    // The target is set before Step because a kinematic body makes its move during the step; the
    // text returned covers that one step.
    world.MovePosition(ball, {x, 0, 0});
    world.Step(kDt);
    return Describe(world);
  }

  PhysicsWorld world;
  ColliderId trigger;
  BodyId ball;
  ColliderId ballCollider;
};

TEST_F(TriggerFixture, EnterStayExitFollowTheOverlapStepByStep) {
  EXPECT_EQ(StepTo(-3), "");
  EXPECT_EQ(StepTo(-1.4f), "enter(0,1)");  // the ball reaches x = -0.9, inside the box's face at -1
  EXPECT_EQ(StepTo(0), "stay(0,1)");
  EXPECT_EQ(StepTo(1.2f), "stay(0,1)");
  EXPECT_EQ(StepTo(1.6f), "exit(0,1)");  // just clear: 1.6 - 0.5 > 1
  EXPECT_EQ(StepTo(3), "");
  EXPECT_EQ(StepTo(0), "enter(0,1)");
  const TriggerContact c = world.TriggerContacts()[0];
  EXPECT_EQ(c.trigger, trigger);
  EXPECT_EQ(c.other, ballCollider);
  EXPECT_FALSE(c.otherIsTrigger);
}

TEST_F(TriggerFixture, UserDataTravelsWithTheContact) {
  world.SetUserData(trigger, 77);
  world.SetUserData(ballCollider, 99);
  StepTo(0);
  ASSERT_EQ(world.TriggerContacts().size(), 1u);
  EXPECT_EQ(world.TriggerContacts()[0].triggerUserData, 77u);
  EXPECT_EQ(world.TriggerContacts()[0].otherUserData, 99u);
}

TEST_F(TriggerFixture, DisablingTheOtherColliderInsideReportsItsExitOnceAsGone) {
  StepTo(0);
  world.SetEnabled(ballCollider, false);
  EXPECT_EQ(StepTo(0), "exit(0,1,other gone)");
  EXPECT_EQ(StepTo(0), "");
  world.SetEnabled(ballCollider, true);
  EXPECT_EQ(StepTo(0), "enter(0,1)");
}

TEST_F(TriggerFixture, DisablingAndReEnablingBetweenStepsReportsExitThenEnter) {
  StepTo(0);
  world.SetEnabled(ballCollider, false);
  world.SetEnabled(ballCollider, true);
  // The switch-off ends the old contact although no step ran in between, so one report holds both
  // the end and the fresh start, exit first. A plain stay would hide the interruption.
  EXPECT_EQ(StepTo(0), "exit(0,1,other gone) enter(0,1)");
  EXPECT_EQ(StepTo(0), "stay(0,1)");
}

TEST_F(TriggerFixture, DestroyingEitherSideReportsTheExitMarkedWithTheSideThatWent) {
  world.SetUserData(ballCollider, 5);
  StepTo(0);
  world.DestroyCollider(ballCollider);
  EXPECT_EQ(StepTo(0), "exit(0,1,other gone)");
  // The exit report must carry the user data itself, since the destroyed collider can no longer be
  // asked for it.
  EXPECT_EQ(world.TriggerContacts()[0].otherUserData, 5u);
  EXPECT_EQ(StepTo(0), "");

  // The new collider takes the freed index 1, hence the same text as before.
  const ColliderId again = world.CreateCollider(OnBody(Sphere({0, 0, 0}, 0.5f), ball));
  EXPECT_EQ(StepTo(0), "enter(0,1)");
  world.DestroyCollider(trigger);
  EXPECT_EQ(StepTo(0), "exit(0,1,trigger gone)");
  EXPECT_EQ(world.TriggerContacts()[0].other, again);
}

TEST_F(TriggerFixture, BothSidesGoneBeforeTheStepIsOneExitMarkedBoth) {
  StepTo(0);
  world.SetEnabled(trigger, false);
  world.DestroyCollider(ballCollider);
  EXPECT_EQ(StepTo(0), "exit(0,1,both gone)");
}

TEST_F(TriggerFixture, ShrinkingToZeroScaleIsAnOrdinaryExit) {
  StepTo(0);
  // A scale of zero leaves the collider existing and enabled but with nothing to overlap, so the
  // exit has no gone mark. The quaternion is given w first: no rotation.
  world.SetColliderPose(ballCollider, {0, 0, 0}, glm::quat(1, 0, 0, 0), glm::vec3(0.0f));
  EXPECT_EQ(StepTo(0), "exit(0,1)");
  world.SetColliderPose(ballCollider, {0, 0, 0}, glm::quat(1, 0, 0, 0), glm::vec3(1.0f));
  EXPECT_EQ(StepTo(0), "enter(0,1)");
}

TEST_F(TriggerFixture, LayerMatrixDecidesWhetherTriggersTouch) {
  world.SetLayer(ballCollider, 4);
  world.SetLayerCollision(0, 4, false);
  EXPECT_EQ(StepTo(0), "");
  // Set with the layers swapped: 0,4 and 4,0 are the same entry of the matrix.
  world.SetLayerCollision(4, 0, true);
  EXPECT_EQ(StepTo(0), "enter(0,1)");
}

TEST_F(TriggerFixture, ATriggerTurnedSolidEndsItsContacts) {
  StepTo(0);
  world.SetTrigger(trigger, false);
  EXPECT_EQ(StepTo(0), "exit(0,1)");
  world.SetTrigger(trigger, true);
  EXPECT_EQ(StepTo(0), "enter(0,1)");
}

TEST(TriggerTest, AStaticTriggerNeverTouchesAStaticCollider) {
  PhysicsWorld world;
  world.CreateCollider(Box({0, 0, 0}, {2, 2, 2}, 0, true));
  // The wall spans x from -0.5 to 1.5 and the trigger from -1 to 1: they do overlap, and it is the
  // lack of a body on both sides that keeps the report empty.
  const ColliderId wall = world.CreateCollider(Box({0.5f, 0, 0}, {2, 2, 2}));
  world.Step(kDt);
  EXPECT_TRUE(world.TriggerContacts().empty());
  // The same wall on a (kinematic) body touches it.
  const BodyId body = world.CreateBody(Kinematic({0.5f, 0, 0}));
  world.AttachToBody(wall, body);
  world.Step(kDt);
  EXPECT_EQ(Describe(world), "enter(0,1)");
}

TEST(TriggerTest, TwoTriggersTouchOnceWhenOneHasABody) {
  PhysicsWorld world;
  const ColliderId zone = world.CreateCollider(Box({0, 0, 0}, {2, 2, 2}, 0, true));
  world.CreateCollider(Box({0.5f, 0, 0}, {2, 2, 2}, 0, true));  // static as well: never touches the zone
  const BodyId body = world.CreateBody(Kinematic({1.5f, 0, 0}));
  // The probe spans x from 0.5 to 2.5, so it overlaps both boxes. Between two triggers the one
  // with the lower index is reported as the trigger, once per pair: two contacts, not four.
  const ColliderId probe = world.CreateCollider(OnBody(Sphere({1.5f, 0, 0}, 1.0f, 0, true), body));
  world.Step(kDt);
  EXPECT_EQ(Describe(world), "enter(0,2) enter(1,2)");
  ASSERT_EQ(world.TriggerContacts().size(), 2u);
  EXPECT_EQ(world.TriggerContacts()[0].trigger, zone);
  EXPECT_EQ(world.TriggerContacts()[0].other, probe);
  EXPECT_TRUE(world.TriggerContacts()[0].otherIsTrigger);
}

TEST(TriggerTest, CollidersOfOneBodyNeverTouchEachOther) {
  PhysicsWorld world;
  const BodyId body = world.CreateBody(Kinematic({0, 0, 0}));
  world.CreateCollider(OnBody(Box({0, 0, 0}, {2, 2, 2}, 0, true), body));
  world.CreateCollider(OnBody(Sphere({0, 0, 0}, 1.0f), body));
  world.Step(kDt);
  EXPECT_TRUE(world.TriggerContacts().empty());
}

TEST(TriggerTest, EachColliderOfACompoundBodyIsItsOwnContact) {
  PhysicsWorld world;
  // The trigger reaches from -2 to 2 along x, so the spheres at -1 and 1 lie inside.
  world.CreateCollider(Box({0, 0, 0}, {4, 2, 2}, 0, true));
  const BodyId body = world.CreateBody(Kinematic({0, 0, 0}));
  world.CreateCollider(OnBody(Sphere({-1, 0, 0}, 0.5f), body));
  world.CreateCollider(OnBody(Sphere({1, 0, 0}, 0.5f), body));
  world.CreateCollider(OnBody(Sphere({0, 5, 0}, 0.5f), body));  // well above the trigger
  world.Step(kDt);
  EXPECT_EQ(Describe(world), "enter(0,1) enter(0,2)");
}

TEST(TriggerTest, ATriggerRidingOnAFallingBodyEntersWhatItFallsInto) {
  PhysicsWorld world;
  world.CreateCollider(Box({0, 0, 0}, {10, 1, 10}));  // ground, top at 0.5
  const BodyId body = world.CreateBody(Dynamic({0, 3, 0}));
  world.CreateCollider(OnBody(Sphere({0, 3, 0}, 0.5f), body));
  const ColliderId sensor = world.CreateCollider(OnBody(Box({0, 2, 0}, {0.5f, 0.5f, 0.5f}, 0, true), body));
  std::vector<TriggerPhase> phases;
  // 100 steps of 0.02 make 2 seconds. The sensor starts with its underside at 1.75 and enters
  // after falling 1.25 to the ground's top; at rest it spans -0.25 to 0.25, within the ground, so
  // the last report is a stay.
  for (int i = 0; i < 100; ++i) {
    world.Step(kDt);
    for (const TriggerContact& c : world.TriggerContacts()) {
      EXPECT_EQ(c.trigger, sensor);
      phases.push_back(c.phase);
    }
  }
  ASSERT_FALSE(phases.empty());
  EXPECT_EQ(phases.front(), TriggerPhase::Enter);
  EXPECT_EQ(phases.back(), TriggerPhase::Stay);
  // The sensor hangs 1 below the ball's centre, which rests at 1: the sensor's centre is at the ground's top.
  EXPECT_NEAR(world.ColliderPose(sensor).position.y, 0.0f, 0.02f);
}

}  // namespace
}  // namespace skyrend
