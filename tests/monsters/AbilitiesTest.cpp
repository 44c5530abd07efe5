/*
 * Puts Walkers in a small arena and uses one monster's abilities by hand, then lets a Boss use its
 * own by the clock. In the fixture Make has to run before Give, because Give adds the ability to
 * the User monster and initializes it with the information and mask that Make prepared. Abilities
 * report their victims through Killed, which gathers names in one shared list. Game time moves
 * only through Frames and Seconds, so most checks sit just before and just after the moment
 * something should change.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "../world/ArenaScene.h"
#include "effects/CameraShake.h"
#include "monsters/AbilityUser.h"
#include "monsters/EmptyAbility.h"
#include "monsters/JumpAbility.h"
#include "monsters/LongArmsAbility.h"
#include "monsters/Monster.h"
#include "monsters/MonsterInformation.h"
#include "monsters/TornadoAbility.h"
#include "monsters/TutorialAbility.h"
#include "platform/Log.h"

namespace skyrend::testing {
namespace {

using nlohmann::json;

// Walkers standing on their own waypoints, `count` of them in a ring of `radius` round the first one.
class AbilitiesTest : public ::testing::Test {
 protected:
  // The others stand at equal angles, so a count of 4 puts them at 0, 90, 180 and 270 degrees.
  // With a count of 0 the loop does not run, which also keeps the division by `count` from
  // happening.
  void Make(int count, float radius, const std::vector<json>& extra = {}) {
    json objects = {MonsterWorld::Ground(), FarHelicopter(), WaypointFor("User", {0, 0, 0}),
                    StandingWalker("User", {0, 0, 0})};
    for (const json& o : extra) objects.push_back(o);
    for (int i = 0; i < count; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
      const glm::vec3 at(radius * std::cos(a), 0, radius * std::sin(a));
      const std::string name = "Other" + std::to_string(i);
      objects.push_back(WaypointFor(name, at));
      objects.push_back(StandingWalker(name, at));
    }
    w.Load(MonsterWorld::SceneOf(objects));
    user = &w.Get<Monster>("User");
    mask = LayerBits::Of({9});
  }
  template <class A>
  A& Give() {
    // Added by hand and therefore initialized by hand: the ability gets the user's own information
    // and the layers in which it looks for others.
    A* a = w.Object("User").AddComponent<A>();
    a->Initialize(user->Information(), mask);
    a->Killed.Subscribe(this, [this](SceneObject& o) { killed.push_back(o.Name()); });
    return *a;
  }
  // Counts the whole world, the user included, so a test that expects everybody else dead checks
  // the user separately.
  int Dead() const {
    int n = 0;
    for (Monster* m : w.world->FindObjectsOfType<Monster>())
      if (!m->IsAlive()) ++n;
    return n;
  }

  MonsterWorld w;
  Monster* user = nullptr;
  LayerBits mask;
  std::vector<std::string> killed;
};

TEST_F(AbilitiesTest, IdleAbilitiesTransformAsTheirKindSays) {
  Make(0, 0);
  struct Row {
    IMonsterAbility* ability;
    float speed, damage, range, cooldown;
    bool canUse;
  };
  // All five sit on the same monster and none has been used. Passing in speed 4, damage 3 and
  // range 2 and getting them back means an idle ability changes nothing; the tutorial's turns all
  // three to 0.
  const Row rows[] = {
      {&Give<EmptyAbility>(), 4, 3, 2, 0, false},
      {&Give<TutorialAbility>(), 0, 0, 0, 0, false},  // the dummy neither moves, takes damage nor reaches
      {&Give<LongArmsAbility>(), 4, 3, 2, 5, true},
      {&Give<TornadoAbility>(), 4, 3, 2, 5, true},
      {&Give<JumpAbility>(), 4, 3, 2, 2, false},  // nobody else to leap at
  };
  for (const Row& r : rows) {
    EXPECT_FLOAT_EQ(r.ability->TransformSpeed(4), r.speed);
    EXPECT_FLOAT_EQ(r.ability->TransformReceivedDamage(3), r.damage);
    EXPECT_FLOAT_EQ(r.ability->TransformRange(2), r.range);
    EXPECT_FLOAT_EQ(r.ability->Cooldown(), r.cooldown);
    EXPECT_EQ(r.ability->CanUse(), r.canUse);
  }
}

TEST_F(AbilitiesTest, AStrikeOnALivingMonsterKillsItTheOrdinaryWay) {
  Make(1, 5);
  Monster& other = w.Get<Monster>("Other0");
  std::vector<DamageSource> died;
  other.Died.Subscribe(this, [&died](Monster&, DamageSource s) { died.push_back(s); });
  other.Kill(DamageSource::Player);
  // The second strike hits a monster that is already dead and must not raise Died again.
  other.Kill(DamageSource::Player);
  EXPECT_FALSE(other.IsAlive());
  EXPECT_FLOAT_EQ(other.HP(), 0);
  ASSERT_EQ(died.size(), 1u);
  EXPECT_EQ(died[0], DamageSource::Player);
}

TEST_F(AbilitiesTest, TheWhirlwindLooksAtEightCollidersAFrameAndReachesTheRestOnceTheFirstAreDead) {
  // Eleven others and the user make twelve colliders in reach. If the user's own is among the
  // eight, seven others die in the first frame, otherwise eight; the remaining three or four fall
  // in the next two frames.
  Make(11, 1.2f);
  TornadoAbility& tornado = Give<TornadoAbility>();
  tornado.Use();
  EXPECT_TRUE(tornado.IsUse());
  // While it whirls the user takes no damage and moves faster, 3 for a speed of 2. After the 3.1 s
  // below damage counts in full again.
  EXPECT_FLOAT_EQ(tornado.TransformReceivedDamage(5), 0);
  EXPECT_FLOAT_EQ(tornado.TransformSpeed(2), 3);
  w.Frames(1);
  // Its own collider takes a place among the eight when the query returns it.
  EXPECT_GE(Dead(), 7);
  EXPECT_LE(Dead(), 8);
  w.Frames(2);
  EXPECT_EQ(Dead(), 11);
  EXPECT_TRUE(user->IsAlive());
  EXPECT_EQ(killed.size(), 11u) << "one Killed per monster struck down";
  w.Seconds(3.1f);
  EXPECT_FALSE(tornado.IsUse());
  EXPECT_FLOAT_EQ(tornado.TransformReceivedDamage(5), 5);
}

TEST_F(AbilitiesTest, ALeapWithNoTargetEndsAtOnceSoTheMonsterCanBeHurtAgain) {
  Make(1, 5);
  w.Get<Monster>("Other0").Kill(DamageSource::Player);
  JumpAbility& jump = Give<JumpAbility>();
  EXPECT_FALSE(jump.CanUse()) << "only itself and a dead monster around";
  // Use is called although CanUse says no. A leap that stayed in use without a target would keep
  // turning damage to 0, and the monster could never be hurt.
  jump.Use();
  EXPECT_FALSE(jump.IsUse());
  EXPECT_FLOAT_EQ(jump.TransformReceivedDamage(2), 2);
}

TEST_F(AbilitiesTest, TheLeapLandsWhereItsTargetStoodAndStrikesItDown) {
  Make(1, 5);
  JumpAbility& jump = Give<JumpAbility>();
  ASSERT_TRUE(jump.CanUse());
  jump.Use();
  EXPECT_TRUE(jump.IsUse());
  EXPECT_FLOAT_EQ(jump.TransformReceivedDamage(2), 0) << "safe from the wind-up on";
  // The two waits bracket the end of the leap, which lies between 3.7 and 4 s after Use.
  w.Seconds(3.7f);
  EXPECT_TRUE(jump.IsUse());
  w.Seconds(0.3f);
  EXPECT_FALSE(jump.IsUse());
  EXPECT_FALSE(w.Get<Monster>("Other0").IsAlive());
  EXPECT_EQ(killed, std::vector<std::string>{"Other0"});
  // They started 5 apart, so a distance under 2 shows that the leap really carried the user to its
  // target.
  EXPECT_LT(glm::distance(w.Object("User").Position(), w.Object("Other0").Position()), 2.0f)
      << "the two bodies touch where it lands";
}

TEST_F(AbilitiesTest, ALandingInAnArenaWithoutACameraShakesNothingAndFailsNothing) {
  Make(1, 5);
  JumpAbility& jump = Give<JumpAbility>();
  // Capturing starts before the leap, so an error logged anywhere from the wind-up to the landing
  // is counted.
  LogCapture log;
  jump.Use();
  w.Seconds(4.1f);
  EXPECT_FALSE(jump.IsUse());
  EXPECT_FALSE(w.Get<Monster>("Other0").IsAlive());
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines()[0].text);
  EXPECT_TRUE(w.world->FindObjectsOfType<CameraShake>().empty());
}

TEST_F(AbilitiesTest, ALandingShakesTheMainCameraWithTheLeapsShake) {
  // The only arena here with a main camera. The shake is expected on that very object, Eye, where
  // nothing had put a CameraShake before the landing.
  Make(1, 5, {{{"name", "Eye"}, {"components", {{{"type", "Camera"}, {"fields", {{"isMain", true}}}}}}}});
  JumpAbility& jump = Give<JumpAbility>();
  jump.Use();
  w.Seconds(3.7f);
  EXPECT_TRUE(w.world->FindObjectsOfType<CameraShake>().empty()) << "nothing shakes before the landing";
  // The landing frame: the shake is added and the camera shake has not yet run down any of it.
  for (int i = 0; i < 30 && jump.IsUse(); ++i) w.Frames(1);
  // The loop above stops in the very frame the leap ends, or after 30 frames if it never does,
  // which fails here.
  ASSERT_FALSE(jump.IsUse());
  CameraShake* shake = w.Object("Eye").GetComponent<CameraShake>();
  ASSERT_NE(shake, nullptr);
  ASSERT_EQ(shake->Shakes().size(), 1u);
  EXPECT_FLOAT_EQ(shake->Shakes()[0].Strength, Shake{}.Strength);
  EXPECT_LE(shake->Shakes()[0].Duration, Shake{}.Duration);
  // Up to two frames may have run off the duration; more would mean that the shake began before
  // the landing.
  EXPECT_GT(shake->Shakes()[0].Duration, Shake{}.Duration - 2 * MonsterWorld::FrameTime);
}

TEST_F(AbilitiesTest, LongArmsReachFurtherForTheirWholeHoldEvenWithoutArms) {
  Make(0, 0);
  LongArmsAbility& arms = Give<LongArmsAbility>();
  arms.Use();
  EXPECT_FLOAT_EQ(arms.TransformRange(2), 3);
  // The hold ends between 3.4 and 3.6 s. Until then a range of 2 reaches 3, and afterwards it is 2
  // again.
  w.Seconds(3.4f);
  EXPECT_TRUE(arms.IsUse());
  w.Seconds(0.2f);
  EXPECT_FALSE(arms.IsUse());
  EXPECT_FLOAT_EQ(arms.TransformRange(2), 2);
}

}  // namespace
}  // namespace skyrend::testing

namespace skyrend::testing {
namespace {

// Nothing calls Use here; the Boss's AbilityUser does so by itself. The waits add up to 5.9, 6.1,
// 12.9 and 13.2 s, which places the first use near 6 s and the second near 13 s.
TEST(AbilityUserTest, TheBossWhirlsAfterItsFirstDelayAndThenOncePerCooldown) {
  MonsterWorld w;
  w.Load(MonsterWorld::SceneOf(
      {MonsterWorld::Ground(), FarHelicopter(), MonsterWorld::Place("Boss", "Boss", {0, 0, 0})}));
  AbilityUser& user = w.Get<AbilityUser>("Boss");
  TornadoAbility& tornado = w.Get<TornadoAbility>("Boss");
  w.Seconds(5.9f);
  EXPECT_EQ(user.Uses(), 0);
  w.Seconds(0.2f);
  EXPECT_EQ(user.Uses(), 1);
  EXPECT_TRUE(tornado.IsUse());
  ASSERT_NE(w.Object("Boss").FindChild("Whirlwind"), nullptr);
  EXPECT_TRUE(w.Object("Boss").FindChild("Whirlwind")->ActiveSelf());
  // The whirlwind turns for 3 s; the next comes a cooldown (4 + 3 s) after the first.
  w.Seconds(6.8f);
  EXPECT_EQ(user.Uses(), 1);
  EXPECT_FALSE(tornado.IsUse());
  w.Seconds(0.3f);
  EXPECT_EQ(user.Uses(), 2);
}

}  // namespace
}  // namespace skyrend::testing
