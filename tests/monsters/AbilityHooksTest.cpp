/*
 * Checks what a monster's abilities change for the rest of its code: walking speed, damage taken,
 * reach, and the monsters around it. Each test loads its own arena from a scene built in code,
 * fetches components by object name and moves game time on by frames or seconds. The boss and
 * long-arm tests start the ability by hand with Use(), while the leaper's waits for AbilityUser to
 * do it. A monster's HP() is a share of its full health, so 1 means unhurt, whereas TakeDamage()
 * takes points.
 */
#include <gtest/gtest.h>

#include "../world/ArenaScene.h"
#include "HelicopterStandIn.h"
#include "monsters/AbilityUser.h"
#include "monsters/EnemyAI.h"
#include "monsters/JumpAbility.h"
#include "monsters/LongArmsAbility.h"
#include "monsters/Monster.h"
#include "monsters/MonsterInformation.h"
#include "monsters/TornadoAbility.h"

namespace skyrend::testing {
namespace {

TEST(AbilityHooksTest, TheTrainingDummyStandsStillTakesNoDamageAndReachesNothing) {
  // A walker in the dummy's place reaches the same hovering helicopter, so the dummy's silence is its own.
  struct Case {
    const char* kind;
    bool reaches;
  };
  for (const Case& c : {Case{"Walker", true}, Case{"TutorialDummy", false}}) {
    MonsterWorld w;
    // The walker patrols, so it is given the one waypoint at its feet; the dummy is placed with
    // nothing overridden.
    nlohmann::json overrides = {{"EnemyAI", {{"fields", {{"_waypoints", {"#wp"}}}}}}};
    if (std::string(c.kind) == "TutorialDummy") overrides = nlohmann::json::object();
    w.Load(MonsterWorld::SceneOf({MonsterWorld::Ground(), MonsterWorld::Helicopter({0, 1, 2}, 0),
                                  MonsterWorld::Waypoint("wp", {0, 0, 0}),
                                  MonsterWorld::Place(c.kind, "Monster", {0, 0, 0}, 0, "#heli", overrides)}));
    Monster& monster = w.Get<Monster>("Monster");
    IHelicopterTarget* found = nullptr;
    EXPECT_EQ(monster.HelicopterInRange(found), c.reaches) << c.kind;
    if (c.reaches) continue;
    EXPECT_EQ(found, nullptr);
    EXPECT_FLOAT_EQ(monster.MovementSpeed(), 0);
    const glm::vec3 start = w.Object("Monster").Position();
    monster.TakeDamage(50, DamageSource::Player);
    EXPECT_TRUE(monster.IsAlive());
    EXPECT_FLOAT_EQ(monster.HP(), 1);
    w.Seconds(10);
    HelicopterStandIn& helicopter = w.Get<HelicopterStandIn>("Helicopter");
    EXPECT_FLOAT_EQ(helicopter.hp, helicopter.maxHP) << "the dummy never lands a hit";
    EXPECT_FALSE(monster.Attacking());
    // Only x and z are held to the start, so a change of height does not count as walking.
    EXPECT_NEAR(w.Object("Monster").Position().x, start.x, 1e-3f);
    EXPECT_NEAR(w.Object("Monster").Position().z, start.z, 1e-3f);
  }
}

TEST(AbilityHooksTest, AWhirlingBossRunsFasterAndShrugsOffDamageUntilTheWhirlwindEnds) {
  MonsterWorld w;
  w.Load(MonsterWorld::SceneOf(
      {MonsterWorld::Ground(), FarHelicopter(), MonsterWorld::Place("Boss", "Boss", {0, 0, 0})}));
  Monster& boss = w.Get<Monster>("Boss");
  TornadoAbility& tornado = w.Get<TornadoAbility>("Boss");
  w.Frames(1);
  const float base = boss.Information()->MovementSpeed();
  // With a base speed of zero the equalities here could hold without the whirlwind doing anything.
  ASSERT_GT(base, 0);
  EXPECT_FLOAT_EQ(boss.MovementSpeed(), base);

  tornado.Use();
  EXPECT_FLOAT_EQ(boss.MovementSpeed(), tornado.TransformSpeed(base));
  EXPECT_GT(boss.MovementSpeed(), base);
  const float hp = boss.HP();
  boss.TakeDamage(boss.MaxHP() * 10, DamageSource::Player);
  EXPECT_TRUE(boss.IsAlive());
  EXPECT_FLOAT_EQ(boss.HP(), hp);

  // The whirlwind lasts 3 s and the boss's own first use is due at 6 s, so by now the one started
  // by hand is over and no other has begun.
  w.Seconds(3.1f);
  ASSERT_FALSE(tornado.IsUse());
  EXPECT_FLOAT_EQ(boss.MovementSpeed(), base);
  // Half of full health takes 0.5 off the share again, which shows that the protection ended with
  // the whirlwind.
  boss.TakeDamage(boss.MaxHP() * 0.5f, DamageSource::Player);
  EXPECT_NEAR(boss.HP(), hp - 0.5f, 1e-5f);
}

TEST(AbilityHooksTest, ALongArmedMonstersAISearchesAsFarAsItsArmsReach) {
  // The helicopter hovers 12 off the ground plane: past a plain reach of 10, inside the stretched 15.
  struct Case {
    bool stretched;
    bool found;
  };
  for (const Case& c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.stretched);
    MonsterWorld w;
    // The first delay of 1000 s keeps AbilityUser from stretching the arms during the test, so
    // only the Use() below decides which case is played.
    w.Load(MonsterWorld::SceneOf(
        {MonsterWorld::Ground(), MonsterWorld::Helicopter({12, 1, 0}, 0),
         MonsterWorld::Waypoint("wp", {0, 0, 0}),
         MonsterWorld::Place("Reacher", "Monster", {0, 0, 0}, 0, "#heli",
                             {{"EnemyAI", {{"fields", {{"_waypoints", {"#wp"}}}}}},
                              {"AbilityUser", {{"fields", {{"_firstDelay", 1000}}}}}})}));
    Monster& monster = w.Get<Monster>("Monster");
    LongArmsAbility& arms = w.Get<LongArmsAbility>("Monster");
    ASSERT_EQ(monster.Ability(), &arms);
    w.Frames(2);
    if (c.stretched) arms.Use();
    // The AI's target is the result of its last search, so it gets two frames to search with the
    // new reach; HelicopterInRange() answers at the call.
    w.Frames(2);
    ASSERT_EQ(arms.IsUse(), c.stretched);
    EXPECT_EQ(w.Get<EnemyAI>("Monster").LastHeliTarget() != nullptr, c.found);
    IHelicopterTarget* found = nullptr;
    EXPECT_EQ(monster.HelicopterInRange(found), c.found) << "the AI and the strike agree";
  }
}

TEST(AbilityHooksTest, TheLeaperLeapsOntoANeighbourWhenItsFirstDelayHasPassedAndStrikesItDown) {
  MonsterWorld w;
  w.Load(
      MonsterWorld::SceneOf({MonsterWorld::Ground(), FarHelicopter(), MonsterWorld::Waypoint("wp", {0, 0, 0}),
                             MonsterWorld::Place("Leaper", "Leaper", {0, 0, 0}, 0, "#heli",
                                                 {{"EnemyAI", {{"fields", {{"_waypoints", {"#wp"}}}}}}}),
                             WaypointFor("Victim", {6, 0, 0}), StandingWalker("Victim", {6, 0, 0}, 3)}));
  JumpAbility& leap = w.Get<JumpAbility>("Leaper");
  Monster& victim = w.Get<Monster>("Victim");
  w.Seconds(7.5f);
  EXPECT_EQ(w.Get<AbilityUser>("Leaper").Uses(), 0) << "not before its first delay";
  w.Seconds(1.0f);
  // The first use starts between 7.5 s and 8.5 s and takes 2.6 s, so it ends between 10.1 s and
  // 11.1 s: still running here, over by the last checks at 11.5 s.
  EXPECT_EQ(w.Get<AbilityUser>("Leaper").Uses(), 1);
  EXPECT_TRUE(leap.IsUse());
  w.Seconds(3.0f);  // 0.6 s of wind-up and a 2 s leap
  EXPECT_FALSE(leap.IsUse());
  EXPECT_FALSE(victim.IsAlive()) << "struck down on landing";
}

}  // namespace
}  // namespace skyrend::testing
