/*
 * Checks the monster itself: how damage leads to death, what death and revival switch, the boxes
 * it drops, when the helicopter is in reach and how attacks are timed. The fixture places one
 * walker on a single waypoint, so that it stays put and distances are known, and records the Died
 * and Revived events. Tests about damage keep the helicopter far away, and those about attacks put
 * it close. Table tests build a new world for each case.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "MonsterWorld.h"
#include "helicopter/Resource.h"
#include "monsters/EnemyAI.h"
#include "monsters/Monster.h"
#include "monsters/MonsterAnimation.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace skyrend::testing {
namespace {

using nlohmann::json;

// A walker standing on its only waypoint at the origin, with the helicopter stand-in somewhere.
class WalkerTest : public ::testing::Test {
 protected:
  // Builds the scene and then fetches the pointers and subscribes, because both need the loaded
  // components. The Monster override is added only when fields are given, so without them the
  // walker keeps the values of its template.
  void Make(const glm::vec3& heli, float height = 0, json monsterFields = json::object()) {
    json overrides = {{"EnemyAI", {{"fields", {{"_waypoints", {"#wp"}}}}}}};
    if (!monsterFields.empty()) overrides["Monster"]["fields"] = monsterFields;
    w().Load(
        MonsterWorld::SceneOf({MonsterWorld::Ground(), MonsterWorld::Helicopter(heli, height),
                               MonsterWorld::Waypoint("wp", {0, 0, 0}),
                               MonsterWorld::Place("Walker", "Walker", {0, 0, 0}, 0, "#heli", overrides)}));
    monster = &w().Get<Monster>("Walker");
    helicopter = &w().Get<HelicopterStandIn>("Helicopter");
    // The fixture is the subscriber's key for both events. The lists collect what fires, so a test
    // can tell one death from two.
    monster->Died.Subscribe(this, [this](Monster&, DamageSource s) { died.push_back(s); });
    monster->Revived.Subscribe(this, [this](Monster&) { ++revived; });
  }
  // Far away, so nothing attacks.
  void MakeAlone(json monsterFields = json::object()) { Make({80, 5, 80}, 0, std::move(monsterFields)); }

  // A fresh world for each case of a table.
  void Fresh() {
    // The pointers lead into the world that is about to be replaced, so they are cleared first.
    // The recorded events are not cleared here; a test that counts them per case has to do that
    // itself.
    monster = nullptr;
    helicopter = nullptr;
    world = std::make_unique<MonsterWorld>();
  }

  std::unique_ptr<MonsterWorld> world = std::make_unique<MonsterWorld>();
  MonsterWorld& w() { return *world; }
  Monster* monster = nullptr;
  HelicopterStandIn* helicopter = nullptr;
  std::vector<DamageSource> died;
  int revived = 0;
};

TEST_F(WalkerTest, DamageTable) {
  struct Case {
    std::vector<float> hits;
    float hpLeft;
    bool alive;
    int deaths;
  };
  const Case cases[] = {
      {{0}, 3, true, 0},          // nothing changes
      {{1}, 2, true, 0},          // a scratch
      {{3}, 0, false, 1},         // exactly the health left kills
      {{2, 1}, 0, false, 1},      // so does reaching 0 in two hits
      {{3, 5, 1}, -6, false, 1},  // a dead monster keeps taking damage, and dies once
  };
  for (const Case& c : cases) {
    Fresh();
    died.clear();
    MakeAlone({{"_maxHP", 3}});
    for (float d : c.hits) monster->TakeDamage(d, DamageSource::Player);
    // HP() is the share of full health, not the points, and it is not held at zero. In the last
    // case 3 - 3 - 5 - 1 leaves -6, which reads as -2.
    EXPECT_NEAR(monster->HP(), c.hpLeft / 3, 1e-5f);
    EXPECT_EQ(monster->IsAlive(), c.alive);
    EXPECT_EQ(static_cast<int>(died.size()), c.deaths);
  }
}

TEST_F(WalkerTest, NegativeDamageIsRefusedNamingDamageAndChangesNothing) {
  MakeAlone({{"_maxHP", 200}});
  monster->TakeDamage(150, DamageSource::Other);
  // 50 of 200 points are left. The same value after the refused call shows that the check comes
  // before any change.
  EXPECT_FLOAT_EQ(monster->HP(), 0.25f);
  // A try block instead of EXPECT_THROW, because the name of the argument is checked as well as
  // the type.
  try {
    monster->TakeDamage(-1, DamageSource::Player);
    FAIL() << "negative damage was taken";
  } catch (const ArgumentOutOfRangeError& e) {
    EXPECT_EQ(e.ParamName(), "damage");
  }
  EXPECT_FLOAT_EQ(monster->HP(), 0.25f);
}

TEST_F(WalkerTest, DeathSwitchesTheBodyAndDropsTheBoxesWithinThreeUnits) {
  MakeAlone({{"_maxHP", 3}, {"ResourcesCount", 3}});
  // Gives the walker time to settle, so the position read next is the one the boxes are dropped
  // from.
  w().Frames(30);
  const glm::vec3 at = monster->Owner().Position();
  monster->TakeDamage(5, DamageSource::Other);
  ASSERT_EQ(died, std::vector<DamageSource>{DamageSource::Other});
  EXPECT_TRUE(monster->Body()->IsKinematic());
  EXPECT_FALSE(monster->GetCollider()->Enabled());
  // The boxes exist as soon as the damage call returns, with no frame in between. The second
  // simulated below lets them finish their flight before they are measured.
  EXPECT_EQ(w().world->FindObjectsOfType<Resource>().size(), 3u);
  w().Seconds(1);
  int boxes = 0;
  for (SceneObject* o : w().world->ActiveScene().RootObjects())
    if (o->Name() == "Resource") {
      ++boxes;
      const glm::vec3 p = o->Position();
      // Only x and z are compared, since the limit of three units is for the distance along the
      // ground.
      EXPECT_LE(glm::distance(glm::vec2(p.x, p.z), glm::vec2(at.x, at.z)), 3.0f + 1e-4f);
      EXPECT_GE(o->LocalScale().x, 0.5f);
    }
  EXPECT_EQ(boxes, 3);
  monster->Die(DamageSource::Player);  // dead already: nothing more
  EXPECT_EQ(died.size(), 1u);
}

TEST_F(WalkerTest, ABoxPutAwayIsDroppedAgainAsAFreshOneOnTheNextDeath) {
  // A single box, so that the one dropped after the second death can be compared with the first by
  // address.
  MakeAlone({{"_maxHP", 3}, {"ResourcesCount", 1}});
  w().Frames(30);
  monster->Kill(DamageSource::Other);
  std::vector<Resource*> dropped = w().world->FindObjectsOfType<Resource>();
  ASSERT_EQ(dropped.size(), 1u);
  SceneObject& box = dropped[0]->Owner();
  SceneObject& pivot = *box.Children()[0];
  // Read before any frame has run, while bobbing has not yet moved the pivot.
  const glm::vec3 pivotAt = pivot.LocalPosition();
  w().Seconds(0.3f);  // halfway up its arc, still growing, bobbing
  // Taken before the box is attracted and consumed, so the later comparison shows that nothing
  // those calls do to the layer survives reuse.
  const int layer = box.Layer();
  dropped[0]->Attract(w().world->CreateObject("Catcher"));
  dropped[0]->Consume();
  // Consuming switches the box off rather than destroying it, which is why the reference is still
  // usable below.
  EXPECT_FALSE(box.ActiveSelf());

  monster->Revive();
  w().Frames(30);
  const glm::vec3 at = monster->Owner().Position();
  monster->Kill(DamageSource::Other);
  dropped = w().world->FindObjectsOfType<Resource>();
  // The reused box must be the only one found.
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_EQ(&dropped[0]->Owner(), &box) << "the put-away box, not a new one";
  EXPECT_FALSE(dropped[0]->IsAttracted());
  EXPECT_FALSE(dropped[0]->IsConsumed());
  EXPECT_EQ(dropped[0]->Speed(), 0.0f);
  EXPECT_EQ(box.LocalScale(), glm::vec3(0.0f)) << "it grows from nothing again";
  // Compared right after the death, before a frame moves the box, so it must start at the monster
  // and not where it was consumed.
  EXPECT_EQ(box.Position(), at);
  EXPECT_EQ(pivot.LocalPosition(), pivotAt) << "bobbing starts from its pivot";
  EXPECT_TRUE(box.GetComponent<Collider>()->Enabled());
  EXPECT_EQ(box.Layer(), layer);
  w().Seconds(1);
  const glm::vec3 p = box.Position();
  EXPECT_LE(glm::distance(glm::vec2(p.x, p.z), glm::vec2(at.x, at.z)), 3.0f + 1e-4f);
  EXPECT_NEAR(p.y, at.y, 1e-3f) << "landed where a fresh box lands";
  EXPECT_GE(box.LocalScale().x, 0.5f);
}

TEST_F(WalkerTest, NoBoxesWhenItDropsNone) {
  MakeAlone({{"ResourcesCount", 0}});
  // Counting every object, not only boxes, shows that death creates nothing else either.
  const int before = w().world->ObjectCount();
  monster->TakeDamage(100, DamageSource::Player);
  EXPECT_EQ(w().world->ObjectCount(), before);
}

TEST_F(WalkerTest, DieOnALivingMonsterAndReviveOnALivingOneDoNothing) {
  MakeAlone({{"_maxHP", 3}});
  // Die has no effect while health is left, unlike Kill, which the box test uses to end a monster
  // at full health.
  monster->Die(DamageSource::Player);
  monster->Revive();
  EXPECT_TRUE(monster->IsAlive());
  EXPECT_TRUE(died.empty());
  EXPECT_EQ(revived, 0);
}

TEST_F(WalkerTest, ReviveRestoresFullHealthOnce) {
  MakeAlone({{"_maxHP", 3}});
  monster->TakeDamage(10, DamageSource::Player);
  monster->Revive();
  // The second call finds a living monster and must not raise Revived again.
  monster->Revive();
  EXPECT_FLOAT_EQ(monster->HP(), 1.0f);
  EXPECT_EQ(revived, 1);
  EXPECT_FALSE(monster->Body()->IsKinematic());
  EXPECT_TRUE(monster->GetCollider()->Enabled());
}

// Once the winning animation has begun, damage no longer kills and no Died event is raised.
TEST_F(WalkerTest, AWinningMonsterIsInvulnerable) {
  MakeAlone({{"_maxHP", 3}});
  monster->RunWinningAnimation();
  monster->TakeDamage(100, DamageSource::Player);
  monster->Die(DamageSource::Player);
  EXPECT_TRUE(monster->IsAlive());
  EXPECT_TRUE(died.empty());
}

// Reach: the disc of radius 10 around the monster, shifted towards -Z by half the flight height.
TEST_F(WalkerTest, ReachTable) {
  struct Case {
    glm::vec3 heli;
    float height;
    bool inReach;
  };
  // Height 4 moves the centre to z -2: -11.9 is then 9.9 away and in reach, 8.5 is 10.5 away and
  // out. Height 20 moves it to -10, where -20 is exactly 10 away. The edge is outside, as (6, 8)
  // also shows with its distance of exactly 10. The helicopter's own y plays no part: at 30 it can
  // still be reached.
  const Case cases[] = {
      {{0, 6, 9.99f}, 0, true},    {{0, 6, 10}, 0, false},    {{6, 6, 8}, 0, false},
      {{6, 6, -7.9f}, 0, true},    {{0, 6, -11.9f}, 4, true}, {{0, 6, 8.5f}, 4, false},
      {{0, 30, -19.9f}, 20, true}, {{0, 30, -20}, 20, false}, {{0, 30, 0.5f}, 20, false},
  };
  for (const Case& c : cases) {
    Fresh();
    Make(c.heli, c.height);
    IHelicopterTarget* found = nullptr;
    EXPECT_EQ(monster->HelicopterInRange(found), c.inReach)
        << c.heli.x << " " << c.heli.z << " h" << c.height;
    // The out parameter is filled only together with a true result.
    EXPECT_EQ(found != nullptr, c.inReach);
  }
}

TEST_F(WalkerTest, ADeadHelicopterIsNotInReach) {
  Make({0, 6, 3});
  // The helicopter stands well within the radius, so only its lack of health can rule it out.
  helicopter->hp = 0;
  IHelicopterTarget* found = nullptr;
  EXPECT_FALSE(monster->HelicopterInRange(found));
}

// First attack after 2 s of reach (3 s sped up by 1.5), hit at the clip's event, next attack 3 s after it.
TEST_F(WalkerTest, AttackCadence) {
  Make({0, 4, 4});
  std::vector<double> starts;
  bool was = false;
  for (int i = 0; i < 60 * 12; ++i) {
    w().Frames(1);
    // Only the change from not attacking to attacking is recorded, so a swing lasting many frames
    // counts once.
    if (monster->Attacking() && !was) starts.push_back(w().Time());
    was = monster->Attacking();
  }
  // Twelve seconds hold three starts: at about 2, then a hit near 3, a start near 6, a hit near 7
  // and a start near 10.
  ASSERT_GE(starts.size(), 3u);
  EXPECT_NEAR(starts[0], 2.0, 0.05);
  ASSERT_GE(helicopter->hits.size(), 2u);
  EXPECT_FLOAT_EQ(helicopter->hits[0].damage, 0.5f);
  // The swing plays in 1.98 s and hits halfway through.
  EXPECT_NEAR(helicopter->hits[0].time - starts[0], 0.99, 0.06);
  // The pause is measured from the hit and not from the start of the swing, so two starts lie
  // about four seconds apart.
  EXPECT_NEAR(starts[1] - helicopter->hits[0].time, 3.0, 0.05);
  EXPECT_NEAR(starts[2] - helicopter->hits[1].time, 3.0, 0.05);
}

TEST_F(WalkerTest, OneFrameOutOfReachResetsTheTimerAndTheRow) {
  Make({0, 4, 4});
  w().Seconds(1.5f);  // three quarters of the first wind-up
  // Out of reach for a single frame. Had the timer been kept, the attack would come half a second
  // after the return; instead the full two seconds start again.
  helicopter->Owner().SetPosition({0, 4, 40});
  w().Frames(1);
  helicopter->Owner().SetPosition({0, 4, 4});
  const double back = w().Time();
  while (!monster->Attacking() && w().Time() < back + 5) w().Frames(1);
  EXPECT_NEAR(w().Time() - back, 2.0, 0.05);
}

TEST_F(WalkerTest, NoHelicopterInTheLevelMeansNoAttack) {
  // Loaded directly rather than through Make, which would place a helicopter. The pointers of the
  // fixture stay null here.
  w().Load(
      MonsterWorld::SceneOf({MonsterWorld::Ground(), MonsterWorld::Waypoint("wp", {0, 0, 0}),
                             MonsterWorld::Place("Walker", "Walker", {0, 0, 0}, 0, "",
                                                 {{"EnemyAI", {{"fields", {{"_waypoints", {"#wp"}}}}}}})}));
  Monster& m = w().Get<Monster>("Walker");
  // Created after the load, so only errors logged during the three simulated seconds are counted.
  // A missing helicopter is a normal state and must not be logged as an error.
  LogCapture log;
  w().Seconds(3);
  IHelicopterTarget* found = nullptr;
  EXPECT_FALSE(m.HelicopterInRange(found));
  EXPECT_FALSE(m.Attacking());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace skyrend::testing
