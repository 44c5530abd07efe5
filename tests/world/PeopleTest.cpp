/*
 * Checks how a person moves between idling, walking near home and panicking at a living monster.
 * Make has to come first in a test: it bakes the floor, loads the scene and fetches the person.
 * The tests then step time and compare the current state, while the monster is put in and out of
 * view by hand, so its comings and goings follow the test's clock.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../platform/nav/NavTestGeometry.h"
#include "ArenaScene.h"
#include "monsters/Monster.h"
#include "monsters/MonsterMovement.h"
#include "platform/Errors.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/Rigidbody.h"
#include "world/People.h"

namespace skyrend::testing {
namespace {

using nlohmann::json;
using people::People;

// A person at home on a 60 x 60 floor, a walker standing far off that the test moves about.
class PeopleTest : public ::testing::Test {
 protected:
  void Make(float walkRadius = 8, float floorFrom = -30, float floorTo = 30) {
    NavMeshSource source;
    navtest::AddQuad(source, floorFrom, floorFrom, floorTo, floorTo);
    // The mesh is in place before the scene loads, so the agent has ground to stand on from its
    // first frame.
    w.world->System<NavigationSystem>().SetNavMesh(navtest::Bake(source));
    w.Load(MonsterWorld::SceneOf({MonsterWorld::Ground(), FarHelicopter(),
                                  WaypointFor("Monster", {25, 0, 25}), StandingWalker("Monster", {25, 0, 25}),
                                  PlaceWorld("Person", "Person", {0, 0, 0},
                                             {{"People", {{"fields", {{"WalkRadius", walkRadius}}}}}})}));
    person = &w.Get<People>("Person");
  }
  // Puts the monster at `at` (its body and transform both), where it stays: its legs are switched off.
  void MonsterAt(const glm::vec3& at) {
    SceneObject& m = w.Object("Monster");
    m.GetComponent<MonsterMovement>()->SetEnabled(false);
    m.SetPosition(at);
    if (auto* body = m.GetComponent<Rigidbody>()) body->SetPosition(at);
  }
  // Compares addresses: it asks whether the current state is the person's own state object, not
  // merely one of the same type.
  bool In(const people::interfaces::PeopleState& s) const { return person->State() == &s; }

  MonsterWorld w;
  People* person = nullptr;
};

TEST_F(PeopleTest, WithoutMonstersAPersonIdlesOneToFourWholeSecondsThenWalksNearHome) {
  Make();
  std::vector<double> pauses;
  // The person starts out idle, so the first pause is counted from time 0.
  double idleSince = 0;
  bool wasIdle = true;
  float farthest = 0;
  for (int i = 0; i < 60 * 60; ++i) {
    w.Frames(1);
    const bool idle = In(person->Idle());
    if (wasIdle && !idle) pauses.push_back(w.Time() - idleSince);
    if (!wasIdle && idle) idleSince = w.Time();
    wasIdle = idle;
    EXPECT_FALSE(In(person->Panic()));
    farthest = std::max(farthest, glm::length(w.Object("Person").Position() - person->BasePosition()));
  }
  // Guards the loop below, which would pass without checking a thing if no pause had been
  // recorded.
  ASSERT_GE(pauses.size(), 5u);
  for (double p : pauses) {
    EXPECT_GE(p, 0.95);
    EXPECT_LE(p, 4.05);
    EXPECT_NEAR(p, std::round(p), 0.05) << "whole seconds";
  }
  EXPECT_GT(farthest, 1.0f) << "it does walk";
  // The radius is 8, the default of Make; the other half unit is slack.
  EXPECT_LE(farthest, 8.5f) << "within its walk radius";
}

TEST_F(PeopleTest, AMonsterInViewSendsItIntoPanicAndItCalmsSixSecondsAfterTheLastOneLeft) {
  Make();
  w.Frames(2);
  // The monster stands on the +x side of the person, so fleeing means running towards -x.
  MonsterAt({3, 0, 0});
  w.Frames(2);
  ASSERT_TRUE(In(person->Panic()));
  EXPECT_LT(person->Panic().LastDirection().x, -0.9f) << "away from the monster";
  MonsterAt({25, 0, 25});
  const float before = w.Object("Person").Position().x;
  w.Seconds(1);
  EXPECT_LT(w.Object("Person").Position().x, before - 3.0f)
      << "running on the way it fled, at three times a walk";
  // With the second already run this makes 5.8 s since the monster left, and the next step makes
  // 6.2 s, so the two checks close in on the six seconds from both sides.
  w.Seconds(4.8f);
  EXPECT_TRUE(In(person->Panic()));
  w.Seconds(0.4f);
  EXPECT_TRUE(In(person->Idle()));
}

TEST_F(PeopleTest, ADeadMonsterScaresNobody) {
  Make();
  // Killed while still far off, so that the person never has it in view alive.
  w.Get<Monster>("Monster").Kill(DamageSource::Player);
  MonsterAt({2, 0, 0});
  w.Seconds(2);
  EXPECT_FALSE(In(person->Panic()));
}

TEST_F(PeopleTest, AWalkWithNoGroundNearItsSpotStaysIdleForAnotherPause) {
  Make(8, 100, 130);  // the only ground lies far from home
  // The walk finds no spot and gives way to idling within this very call, which is why no frame
  // runs before the check.
  person->ChangeState(&person->Walk());
  EXPECT_TRUE(In(person->Idle()));
  // A failed search must not leave NaN or infinity as the agent's destination.
  EXPECT_TRUE(std::isfinite(w.Object("Person").GetComponent<NavMeshAgent>()->Destination().x));
}

TEST_F(PeopleTest, ChangingToNoStateIsRefusedNamingTheState) {
  Make();
  // Caught by hand because the parameter name in the exception is checked too, not just its type.
  try {
    person->ChangeState(nullptr);
    FAIL();
  } catch (const ArgumentNullError& e) {
    EXPECT_EQ(e.ParamName(), "state");
  }
}

}  // namespace
}  // namespace skyrend::testing
