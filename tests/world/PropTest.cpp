/*
 * Loads small scenes from JSON, steps the world by frames or seconds and reads back the state of
 * props and their fracturable bodies. The prop tests follow a throw to its single hit, the body a
 * self-fading prop needs at load, the fade by timeout and the return after demolition. The
 * fracture test drives the body directly, through demolition, fade, reset and a second demolition,
 * to show that one set of fragments serves throughout.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "ArenaScene.h"
#include "platform/fracture/FracturableBody.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "world/Prop.h"

namespace skyrend::testing {
namespace {

using nlohmann::json;

TEST(PropTest, AThrownPropFliesStraightAtItsTargetAndHurtsTheHelicopterOnce) {
  MonsterWorld w;
  w.Load(MonsterWorld::SceneOf({MonsterWorld::Ground(), MonsterWorld::Helicopter({0, 2, 12}, 2),
                                MonsterWorld::Waypoint("Hand", {0, 2, 0}),
                                PlaceWorld("Crate", "Crate", {3, 0.45f, 0})}));
  w.Frames(2);
  Prop& prop = w.Get<Prop>("Crate");
  SceneObject& crate = w.Object("Crate");
  SceneObject& hand = w.Object("Hand");
  // Taking the prop moves it to the hand and makes its body kinematic. The hand is at height 2,
  // level with the helicopter, so the throw runs purely along z.
  prop.Take(hand);
  EXPECT_EQ(crate.Position(), hand.Position());
  EXPECT_TRUE(crate.GetComponent<Rigidbody>()->IsKinematic());
  prop.Throw(hand, {0, 2, 12}, 5);
  // The hit time is measured from here: the centre travels 12 - 0.8 - 0.55 = 10.65 before the
  // trigger touches the helicopter.
  const double thrownAt = w.world->Time().time;
  prop.Throw(w.Object("Ground"), {0, 2, -12}, 50);  // a second throw changes nothing
  // Parent, damage and direction must still be those of the first throw: the hand, 5 and +z, not
  // the ground, 50 and -z.
  EXPECT_EQ(prop.ThrowingParent(), &hand);
  EXPECT_FLOAT_EQ(prop.Damage(), 5);
  EXPECT_NEAR(prop.Direction().z, 1, 1e-5f);
  EXPECT_EQ(crate.Parent(), nullptr);
  w.Seconds(0.5f);
  EXPECT_NEAR(crate.Position().z, 0.5f * Prop::SpeedMultiplier, 0.3f) << "straight on at its speed";
  EXPECT_NEAR(crate.Position().x, 0, 1e-4f);

  auto& helicopter = w.Get<HelicopterStandIn>("Helicopter");
  EXPECT_TRUE(helicopter.hits.empty()) << "the ground it left from does not stop it";
  w.Seconds(0.5f);
  ASSERT_EQ(helicopter.hits.size(), 1u) << "its trigger meets the helicopter on the way";
  EXPECT_FLOAT_EQ(helicopter.hits[0].damage, 5);
  // The trigger's face (0.55 ahead of the centre) reaches the helicopter's sphere (0.8) at z = 10.65.
  EXPECT_NEAR(helicopter.hits[0].time - thrownAt, 10.65 / Prop::SpeedMultiplier, 0.05);
  EXPECT_EQ(w.world->FindObjectByName("Crate"), nullptr);
  // The crate is gone by now, so this extra time would only show a hit that was counted twice.
  w.Seconds(0.5f);
  EXPECT_EQ(helicopter.hits.size(), 1u);
}

TEST(PropTest, APropThatCanFadeByItselfNeedsASmashableBody) {
  struct Case {
    bool canAutoFade;
    bool isBase;
    bool refused;
  };
  // Only a prop that can fade and is not a base prop is refused; turning fading off or setting
  // IsBase lifts the need for a body.
  const Case cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
  for (const Case& c : cases) {
    MonsterWorld w;
    // This object has a Rigidbody and a Prop but no FracturableBody, so loading depends on the two
    // flags alone.
    json bare = {{"name", "Bare"},
                 {"components",
                  {{{"type", "Rigidbody"}},
                   {{"type", "Prop"}, {"fields", {{"_canAutoFade", c.canAutoFade}, {"IsBase", c.isBase}}}}}}};
    if (c.refused)
      EXPECT_THROW(w.Load(MonsterWorld::SceneOf({bare})), std::runtime_error);
    else
      EXPECT_NO_THROW(w.Load(MonsterWorld::SceneOf({bare})));
  }
}

TEST(PropTest, ALyingPropFadesAfterItsTimeoutUnlessItIsABaseProp) {
  for (bool isBase : {false, true}) {
    MonsterWorld w;
    w.Load(MonsterWorld::SceneOf(
        {MonsterWorld::Ground(),
         PlaceWorld("Crate", "Crate", {0, 0.45f, 0}, {{"Prop", {{"fields", {{"IsBase", isBase}}}}}})}));
    // After 91 s the timeout has passed, and prop and body must agree: both faded for an ordinary
    // prop, neither for a base one.
    w.Seconds(91);
    EXPECT_EQ(w.Get<Prop>("Crate").IsFaded(), !isBase);
    EXPECT_EQ(w.Get<FracturableBody>("Crate").IsFaded(), !isBase);
  }
}

TEST(FracturableBodyTest, DemolishThrowsFragmentsApartOnRealBodiesAndResetBringsBackTheIntactObject) {
  MonsterWorld w;
  w.Load(MonsterWorld::SceneOf({MonsterWorld::Ground(), PlaceWorld("Crate", "Crate", {0, 0.45f, 0})}));
  w.Frames(2);
  FracturableBody& body = w.Get<FracturableBody>("Crate");
  SceneObject& crate = w.Object("Crate");
  body.Demolish();
  ASSERT_EQ(body.Fragments().size(), 8u);
  // The crate object stays in the world with its renderer off while the fragments stand in for it.
  EXPECT_FALSE(crate.GetComponent<Renderer>()->Enabled());
  w.Seconds(0.3f);
  float spread = 0;
  for (auto& f : body.Fragments()) {
    ASSERT_TRUE(f->ActiveSelf());
    EXPECT_FALSE(f->GetComponent<Rigidbody>()->IsKinematic());
    spread += glm::distance(f->Position(), crate.Position());
  }
  EXPECT_GT(spread / 8, 0.8f) << "the pieces fly apart";

  body.Fade();
  w.Seconds(2);
  // Fading shrinks the fragments to almost nothing within 2 s but does not remove them from the
  // list.
  for (auto& f : body.Fragments()) EXPECT_LT(f->LocalScale().x, 1e-3f);

  body.Reset();
  EXPECT_FALSE(body.IsDemolished());
  EXPECT_TRUE(crate.GetComponent<Renderer>()->Enabled());
  // Reset switches the fragments off rather than destroying them, so the next Demolish can use
  // them again.
  for (auto& f : body.Fragments()) EXPECT_FALSE(f->ActiveSelf());

  // The kinematic setting is made before the second demolition and must carry over to the
  // fragments, which were dynamic the first time.
  body.SetKinematic(true);
  body.Demolish();
  for (auto& f : body.Fragments()) EXPECT_TRUE(f->GetComponent<Rigidbody>()->IsKinematic());
  EXPECT_EQ(body.Fragments().size(), 8u) << "the same fragments serve again";
}

TEST(PropTest, DemolishComesBackIntactAMinuteLater) {
  MonsterWorld w;
  w.Load(MonsterWorld::SceneOf(
      {MonsterWorld::Ground(),
       PlaceWorld("Crate", "Crate", {0, 0.45f, 0}, {{"Prop", {{"fields", {{"_canAutoFade", false}}}}}})}));
  w.Frames(2);
  w.Get<Prop>("Crate").Demolish({0, 0, 0});
  // The checks at 59.5 s and 60.5 s bracket the one-minute return; with _canAutoFade off, no
  // timeout fade comes into it.
  w.Seconds(59.5f);
  EXPECT_TRUE(w.Get<FracturableBody>("Crate").IsDemolished());
  w.Seconds(1);
  EXPECT_FALSE(w.Get<FracturableBody>("Crate").IsDemolished());
}

}  // namespace
}  // namespace skyrend::testing
