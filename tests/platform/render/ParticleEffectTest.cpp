#include "platform/render/ParticleEffect.h"

#include <gtest/gtest.h>

#include "platform/render/RenderSystem.h"
#include "platform/scene/TemplatePool.h"
#include "platform/scene/World.h"

namespace skyrend {
namespace {

struct ParticleFixture : ::testing::Test {
  World world;
  RenderSystem& render = world.AddSystem<RenderSystem>();

  // An explosion as content authors it: one burst, no looping, gone when done.
  FunctionTemplate Explosion(bool playOnAwake = true) {
    return FunctionTemplate("Explosion", [playOnAwake](World& w, SceneObject* parent) -> SceneObject& {
      auto& o = w.CreateObject("Explosion", parent);
      auto* e = o.AddComponent<ParticleEffect>();
      auto& s = e->EditSettings();
      s.looping = false;
      s.duration = 0.5f;
      s.startLifetime = 0.3f;
      s.emissionRate = 0;
      s.bursts = {{0.0f, 20}};
      s.playOnAwake = playOnAwake;
      s.stopAction = ParticleEffect::StopAction::Destroy;
      return o;
    });
  }
};

TEST_F(ParticleFixture, AnExplosionFromThePoolGoesBackToItWhenDoneAndPlaysAfreshWhenHandedOutAgain) {
  TemplatePool& pool = world.AddSystem<TemplatePool>();
  auto t = Explosion();
  SceneObject& o = pool.Acquire(t, {5, 0, 0}, glm::quat(1, 0, 0, 0));
  Handle<SceneObject> handle(&o);
  for (int i = 0; i < 7; ++i) world.Frame(0.1f);
  ASSERT_TRUE(handle) << "put back, not destroyed";
  EXPECT_FALSE(o.ActiveSelf());
  EXPECT_EQ(pool.FreeCount(t), 1);

  SceneObject& again = pool.Acquire(t, {0, 0, 3}, glm::quat(1, 0, 0, 0));
  ASSERT_EQ(&again, &o);
  auto* e = again.GetComponent<ParticleEffect>();
  EXPECT_TRUE(e->IsPlaying());
  world.Frame(0.1f);
  EXPECT_EQ(e->ParticleCount(), 20);

  // With a pool in the world, one it did not hand out is still removed.
  Handle<SceneObject> plain(&world.Instantiate(t, {0, 0, 0}, glm::quat(1, 0, 0, 0)));
  for (int i = 0; i < 7; ++i) world.Frame(0.1f);
  EXPECT_FALSE(plain);
  EXPECT_EQ(pool.HeldCount(t), 1);
}

TEST_F(ParticleFixture, InstantiatedExplosionPlaysAndRemovesItselfWhenDone) {
  auto t = Explosion();
  auto& o = world.Instantiate(t, {5, 0, 0}, glm::quat(1, 0, 0, 0));
  Handle<SceneObject> handle(&o);
  auto* e = o.GetComponent<ParticleEffect>();
  EXPECT_TRUE(e->IsPlaying());
  world.Frame(0.1f);
  EXPECT_EQ(e->ParticleCount(), 20);  // the burst came out on the first frame
  world.Frame(0.1f);
  world.Frame(0.1f);
  ASSERT_TRUE(handle);  // 0.3 s: the particles' last moment
  EXPECT_EQ(e->ParticleCount(), 20);
  world.Frame(0.1f);
  ASSERT_TRUE(handle);  // particles gone, but the 0.5 s cycle is not over
  EXPECT_EQ(e->ParticleCount(), 0);
  world.Frame(0.1f);
  world.Frame(0.11f);
  EXPECT_FALSE(handle);
}

TEST_F(ParticleFixture, AuthoredNotToPlayWaitsForPlay) {
  auto t = Explosion(false);
  auto* e = world.Instantiate(t).GetComponent<ParticleEffect>();
  world.Frame(0.1f);
  EXPECT_FALSE(e->IsPlaying());
  EXPECT_EQ(e->ParticleCount(), 0);
  e->Play();
  world.Frame(0.1f);
  EXPECT_EQ(e->ParticleCount(), 20);
}

TEST_F(ParticleFixture, RateStopAndChildren) {
  auto& flame = world.CreateObject("Flame");
  auto* e = flame.AddComponent<ParticleEffect>();
  e->EditSettings().emissionRate = 10;
  e->EditSettings().startLifetime = 10;
  auto& sparks = world.CreateObject("Sparks", &flame);
  auto* child = sparks.AddComponent<ParticleEffect>();
  child->EditSettings().playOnAwake = false;
  e->Stop();
  e->Play();  // starts the child too
  EXPECT_TRUE(child->IsPlaying());
  for (int i = 0; i < 10; ++i) world.Frame(0.1f);
  EXPECT_EQ(e->ParticleCount(), 10);  // 10 per second over 1 s
  e->Stop();                          // the missile burst: no new flame, the old one plays out
  EXPECT_FALSE(e->IsPlaying());
  EXPECT_FALSE(child->IsPlaying());
  EXPECT_TRUE(e->IsAlive());
  world.Frame(0.1f);
  EXPECT_EQ(e->ParticleCount(), 10);
  e->Stop(false, true);
  EXPECT_EQ(e->ParticleCount(), 0);
}

TEST_F(ParticleFixture, SameSeedSameParticlesAndTheCapHolds) {
  auto make = [&](const char* name) {
    auto* e = world.CreateObject(name).AddComponent<ParticleEffect>();
    auto& s = e->EditSettings();
    s.playOnAwake = false;
    s.randomSeed = 42;
    s.maxParticles = 50;
    s.emissionRate = 1000;
    s.gravityModifier = 1;
    s.simulationSpace = ParticleEffect::SimulationSpace::World;
    e->Stop(false, true);  // it started when added, before these settings
    e->Play();
    return e;
  };
  auto* a = make("a");
  auto* b = make("b");
  for (int i = 0; i < 5; ++i) world.Frame(0.05f);
  ASSERT_EQ(a->ParticleCount(), 50);
  ASSERT_EQ(b->ParticleCount(), 50);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(a->Particles()[i].position, b->Particles()[i].position);
  EXPECT_LT(a->Particles()[0].velocity.y, b->GetSettings().startSpeed);  // gravity pulls
}

TEST_F(ParticleFixture, LoopingBurstsRepeatEveryCycleAndColoursFade) {
  auto* e = world.CreateObject("loop").AddComponent<ParticleEffect>();
  auto& s = e->EditSettings();
  s.playOnAwake = false;
  s.duration = 1.0f;
  s.emissionRate = 0;
  s.bursts = {{0.0f, 3}, {0.5f, 1}};
  s.startLifetime = 100;
  s.startColor = {1, 1, 1, 1};
  s.endColor = {1, 1, 1, 0};
  e->Play();
  world.Frame(0.25f);
  EXPECT_EQ(e->ParticleCount(), 3);
  world.Frame(2.5f);  // one long frame crosses bursts at 0.5, 1, 1.5, 2, 2.5
  EXPECT_EQ(e->ParticleCount(), 3 + 1 + 3 + 1 + 3 + 1);
  // Born at the end of the first frame, aged by the second: 2.5 of 100 s.
  EXPECT_NEAR(e->ColorOf(e->Particles()[0]).a, 1.0f - 2.5f / 100.0f, 1e-4f);
}

}  // namespace
}  // namespace skyrend
