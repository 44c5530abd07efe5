#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HelicopterWorld.h"
#include "helicopter/HelicopterModifiers.h"
#include "helicopter/Missile.h"
#include "platform/render/AssetMaterials.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/TemplatePool.h"

namespace skyrend::testing {
namespace {

using nlohmann::json;

// Something to home on that nothing can touch.
json Probe(const glm::vec3& at) {
  return {{"name", "Probe"},
          {"transform", {{"position", {at.x, at.y, at.z}}}},
          {"components", {{{"type", "HealthProbe"}}}}};
}

class MissileTest : public HelicopterWorld {
 protected:
  MissileTest() { types.AddComponent<HealthProbe>(); }
  // The helicopter waits far off; the test fires by hand.
  void Arena(std::vector<json> extra) {
    Load({60, 0, 60}, extra);
    Frames(1);
  }
  Missile& Fire(IHealthComponent& target, const glm::vec3& from = {0, 1.5f, -5}, float damage = 0.5f,
                MaterialAsset* material = nullptr) {
    // As the helicopter fires: from the world's pool.
    SceneObject& o = world->System<TemplatePool>().Acquire(MissileTemplate(), from, glm::quat(1, 0, 0, 0));
    Missile& m = *o.GetComponent<Missile>();
    m.Initialize(target, damage, material);
    return m;
  }
  const Template& MissileTemplate() {
    ContentProblems problems;
    auto t = GetContent().Assets().LoadTemplate("templates/helicopter/Missile.template.json", problems);
    if (!t) throw std::runtime_error("no missile template");
    return *t;
  }
  static std::vector<json> Join(std::vector<json> a, const std::vector<json>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
};

TEST_F(MissileTest, TheFirstLivingMonsterInTheWayTakesTheHitAsThePlayers) {
  struct Case {
    const char* what;
    bool blockerDead;
    const char* hurt;  // the walker that loses health
  };
  const Case cases[] = {
      {"a living monster on the way stops it", false, "Blocker"},
      {"a dead one lets it through to the target", true, "Prey"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs its own world, since the previous one leaves dead walkers and spent missiles
    // behind.
    Fresh();
    Arena(Join(Walker("Blocker", {0, 0, 2}, false, {{"_maxHP", 2}}),
               Walker("Prey", {0, 0, 10}, false, {{"_maxHP", 2}})));
    Monster& blocker = Get<Monster>("Blocker");
    Monster& prey = Get<Monster>("Prey");
    // The blocker dies before the subscriptions below, so this death from another source does not
    // enter the list.
    if (c.blockerDead) blocker.TakeDamage(100, DamageSource::Other);
    std::vector<DamageSource> deaths;
    for (Monster* m : {&blocker, &prey})
      m->Died.Subscribe(this, [&deaths](Monster&, DamageSource s) { deaths.push_back(s); });
    Missile& missile = Fire(prey, {0, 1.5f, -5}, 0.75f);
    Seconds(2);
    Monster& hurt = Get<Monster>(c.hurt);
    Monster& spared = &hurt == &blocker ? prey : blocker;
    // HP is a fraction of the maximum: 0.75 damage out of 2 leaves 1.25, which reads as 0.625.
    EXPECT_FLOAT_EQ(hurt.HP(), (2 - 0.75f) / 2);
    // A blocker killed beforehand has no full health to compare, so the spared walker is checked
    // only when both started alive.
    if (!c.blockerDead) {
      EXPECT_FLOAT_EQ(spared.HP(), 1.0f);
    }
    (void)missile;
    // A second missile that kills reports the player as the cause.
    Fire(hurt, {0, 1.5f, -5}, 5.0f);
    Seconds(2);
    EXPECT_FALSE(hurt.IsAlive());
    ASSERT_FALSE(deaths.empty());
    EXPECT_EQ(deaths.back(), DamageSource::Player);
  }
}

TEST_F(MissileTest, ItBurstsWhereItIsWhenItsTargetDiesAndLingersBeforeItGoes) {
  Arena({Probe({0, 1, 40})});
  HealthProbe& probe = Get<HealthProbe>("Probe");
  Missile& missile = Fire(probe);
  Seconds(0.5f);
  ASSERT_FALSE(missile.HasBurst());
  SceneObject& body = missile.Owner();
  probe.alive = false;
  Frames(2);
  EXPECT_TRUE(missile.HasBurst());
  EXPECT_NE(world->FindObjectByName("MissileBurst"), nullptr);
  // Until it goes it flies on straight at its speed.
  const glm::vec3 at = body.Position();
  Seconds(0.5f);
  EXPECT_GT(glm::distance(body.Position(), at), 1.0f);
  EXPECT_TRUE(world->FindObjectsOfType<Missile>().size() == 1u);
  Seconds(0.8f);
  EXPECT_TRUE(world->FindObjectsOfType<Missile>().empty());
}

TEST_F(MissileTest, OneThatTouchesNothingBurstsAfterThreeSeconds) {
  Arena({Probe({0, 40, 400})});
  Missile& missile = Fire(Get<HealthProbe>("Probe"));
  Seconds(2.95f);
  EXPECT_FALSE(missile.HasBurst());
  Seconds(0.1f);
  EXPECT_TRUE(missile.HasBurst());
}

TEST_F(MissileTest, ItBurstsOnTheArenaFloor) {
  // A target below the floor pulls the missile into it.
  Arena({Probe({0, -20, 0})});
  Missile& missile = Fire(Get<HealthProbe>("Probe"), {0, 3, 0});
  for (int i = 0; i < 90 && !missile.HasBurst(); ++i) Frames(1);
  ASSERT_TRUE(missile.HasBurst());
  const SceneObject* burst = world->FindObjectByName("MissileBurst");
  ASSERT_NE(burst, nullptr);
  EXPECT_NEAR(burst->Position().y, 0.0f, 0.6f) << "burst at the floor, not near the target";
}

TEST_F(MissileTest, AMissileFiredAgainFromThePoolFliesAsAFreshOne) {
  Arena({Probe({20, 1, 30})});
  HealthProbe& probe = Get<HealthProbe>("Probe");
  const glm::vec3 from{0, 1.5f, -5};
  Missile& first = Fire(probe, from, 0.5f);
  SceneObject& body = first.Owner();
  // 18 frames: the physics steps fall the same way at the second launch, 150 frames on.
  Seconds(0.3f);
  const glm::vec3 freshAfterAMoment = body.Position();
  // Its target dies in mid-flight: the missile is put away with speed, a turned body, part of its lifetime
  // gone and its flame stopped.
  Seconds(0.9f);
  probe.alive = false;
  Seconds(1.3f);
  ASSERT_FALSE(body.ActiveSelf()) << "put away after its burst";
  probe.alive = true;

  Missile& again = Fire(probe, from, 2.0f);
  ASSERT_EQ(&again, &first) << "the put-away missile is fired again, nothing new is built";
  EXPECT_EQ(world->System<TemplatePool>().HeldCount(MissileTemplate()), 1);
  EXPECT_EQ(again.CurrentSpeed(), 0.0f);
  EXPECT_FALSE(again.HasBurst());
  EXPECT_EQ(again.DamageDealt(), 2.0f);
  EXPECT_TRUE(body.GetComponentInChildren<ParticleEffect>()->IsPlaying()) << "its flame burns again";
  EXPECT_TRUE(body.GetComponent<TrailRenderer>()->Points().empty()) << "no smear from the last flight";
  Seconds(0.3f);
  EXPECT_NEAR(glm::distance(body.Position(), freshAfterAMoment), 0.0f, 1e-3f) << "the same opening as fresh";
  // A whole lifetime again, not what was left of the last one.
  Seconds(2.6f);
  EXPECT_FALSE(again.HasBurst());
  Seconds(0.2f);
  EXPECT_TRUE(again.HasBurst());
}

TEST_F(MissileTest, EachBurstShowsAPlayedOutBurstEffectAgain) {
  Arena({Probe({0, 40, 400})});
  Missile& missile = Fire(Get<HealthProbe>("Probe"));
  const SceneObject* first = nullptr;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    if (round > 0) {
      ASSERT_EQ(&Fire(Get<HealthProbe>("Probe")), &missile);
    }
    Seconds(3.05f);
    ASSERT_TRUE(missile.HasBurst());
    std::vector<SceneObject*> bursts;
    for (ParticleEffect* e : world->FindObjectsOfType<ParticleEffect>(true))
      if (e->Owner().Name() == "MissileBurst") bursts.push_back(&e->Owner());
    ASSERT_EQ(bursts.size(), 1u) << "one effect, shown again";
    if (!first) first = bursts[0];
    EXPECT_EQ(bursts[0], first);
    EXPECT_TRUE(bursts[0]->ActiveSelf());
    EXPECT_NEAR(glm::distance(bursts[0]->Position(), missile.Owner().Position()), 0.0f, 1.0f);
    // Played out it is put away, not removed, and the missile is put away after it.
    Seconds(1.3f);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_FALSE(missile.Owner().ActiveSelf());
  }
  // The effect is the world pool's, put back once played, not the missile's.
  ContentProblems problems;
  auto burst = GetContent().Assets().LoadTemplate("templates/effects/MissileBurst.template.json", problems);
  ASSERT_TRUE(burst);
  EXPECT_EQ(world->System<TemplatePool>().HeldCount(*burst), 1);
  EXPECT_EQ(world->System<TemplatePool>().FreeCount(*burst), 1);
}

TEST_F(MissileTest, ItSpeedsUpTowardsItsTopSpeedAndWearsTheGivenMaterial) {
  Arena({Probe({0, 40, 400})});
  MaterialAsset& look = Asset<MaterialAsset>("assets/materials/helicopter/Missile3.asset.json");
  Missile& missile = Fire(Get<HealthProbe>("Probe"), {0, 1.5f, -5}, 0.5f, &look);
  EXPECT_EQ(missile.CurrentSpeed(), 0.0f);
  Seconds(1);
  // 50 steps of 0.02 s blending toward 18 at rate 4.
  EXPECT_NEAR(missile.CurrentSpeed(), 18.0f * (1.0f - std::pow(1.0f - 4 * 0.02f, 50.0f)), 0.05f);
  const MeshRenderer& body = *missile.Owner().GetComponentInChildren<MeshRenderer>();
  EXPECT_EQ(body.SharedMaterial(), AssetMaterials::Shared(look));
}

}  // namespace
}  // namespace skyrend::testing
