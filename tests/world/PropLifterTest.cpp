// A hauler lifts the arena's crates and throws them at the helicopter; blasts smash the crates lying near.
#include <gtest/gtest.h>

#include "ArenaScene.h"
#include "core/DamageSource.h"
#include "monsters/Monster.h"
#include "monsters/PropLifter.h"
#include "platform/fracture/FracturableBody.h"
#include "world/Prop.h"
#include "world/PropSmash.h"

namespace skyrend::testing {
namespace {

using nlohmann::json;

// Build must run before Lifter or Heli, since both look their component up by object name in the
// loaded world.
class PropLifterTest : public ::testing::Test {
 protected:
  // The hauler stands on its own waypoint with the crate 3 away; the helicopter hovers far off.
  void Build(const glm::vec3& crateAt = {3, 0.45f, 0}, json crateFields = json::object()) {
    json crate = PlaceWorld("Crate", "Crate", crateAt);
    // The override is written only when fields are given; otherwise the crate keeps the Prop
    // values of its template.
    if (!crateFields.empty()) crate["overrides"] = {{"Prop", {{"fields", crateFields}}}};
    w.Load(MonsterWorld::SceneOf({MonsterWorld::Ground(), MonsterWorld::Helicopter({60, 5, 60}, 5),
                                  MonsterWorld::Waypoint("wp", {0, 0, 0}),
                                  MonsterWorld::Place("Hauler", "Hauler", {0, 0, 0}, 0, "#heli",
                                                      {{"EnemyAI", {{"fields", {{"_waypoints", {"#wp"}}}}}}}),
                                  crate}));
  }
  PropLifter& Lifter() const { return w.Get<PropLifter>("Hauler"); }
  HelicopterStandIn& Heli() const { return w.Get<HelicopterStandIn>("Helicopter"); }

  MonsterWorld w;
};

TEST_F(PropLifterTest, ACrateWithinReachIsLiftedAndThrownAtTheHelicopterWhenItComesNear) {
  Build();
  w.Seconds(1);
  Prop& crate = w.Get<Prop>("Crate");
  // One second is enough for the hauler to find the crate 3 away, take it and hang it under its
  // Hand child.
  ASSERT_EQ(Lifter().Held(), &crate);
  EXPECT_TRUE(crate.IsHeld());
  EXPECT_EQ(w.Object("Crate").Parent(), w.Object("Hauler").FindChild("Hand"));
  // Out of throwing range it keeps carrying.
  w.Seconds(3);
  EXPECT_EQ(Lifter().Throws(), 0);
  // This brings the helicopter from about 85 away to about 10.3 (9 along z, 5 up), which is within
  // throwing range.
  w.Object("Helicopter").SetPosition({0, 5, 9});
  w.Seconds(2);
  EXPECT_EQ(Lifter().Throws(), 1);
  ASSERT_FALSE(Heli().hits.empty()) << "the crate flies at the helicopter and hits it";
  EXPECT_FLOAT_EQ(Heli().hits[0].damage, 0.5f);
  // The crate is looked up by name here because its object is gone after the hit, so the reference
  // taken above must not be used any more.
  EXPECT_EQ(w.world->FindObjectByName("Crate"), nullptr);
  EXPECT_EQ(Lifter().Held(), nullptr);
}

TEST_F(PropLifterTest, AThrowThatMissesIsSmashedOnceItHasFlownPastItsMark) {
  Build();
  w.Seconds(1);
  ASSERT_NE(Lifter().Held(), nullptr);
  w.Object("Helicopter").SetPosition({0, 5, 9});
  while (Lifter().Throws() == 0 && w.Time() < 5) w.Frames(1);
  // The loop above goes one frame at a time, so it stops in the very frame of the throw; its 5 s
  // limit keeps a hauler that never throws from hanging the test, and this check then reports it.
  ASSERT_EQ(Lifter().Throws(), 1);
  w.Object("Helicopter").SetPosition({60, 5, 60});  // out of the way at once
  Prop& crate = w.Get<Prop>("Crate");
  EXPECT_TRUE(crate.IsThrowed());
  w.Seconds(2.0f);  // about 0.7 s to the mark, then a second more
  // The object must still exist at this point, both to show that the crate is smashed before it is
  // removed and because the next line reads through the reference.
  ASSERT_NE(w.world->FindObjectByName("Crate"), nullptr);
  EXPECT_TRUE(crate.IsDemolished());
  w.Seconds(2.5f);
  EXPECT_EQ(w.world->FindObjectByName("Crate"), nullptr) << "its pieces are gone too";
  EXPECT_TRUE(Heli().hits.empty());
}

TEST_F(PropLifterTest, ACrateBeyondReachIsLeftLying) {
  // At 8 the crate is out of reach, while the default 3 is within it; the rest of the scene is the
  // same.
  Build({8, 0.45f, 0});
  w.Seconds(3);
  EXPECT_EQ(Lifter().Held(), nullptr);
  EXPECT_FALSE(w.Get<Prop>("Crate").IsHeld());
}

TEST_F(PropLifterTest, ADemolishedCrateIsNotLiftedUntilItIsWholeAgain) {
  Build();
  Prop& crate = w.Get<Prop>("Crate");
  crate.Demolish({0, 0, 0});  // before the hauler's first look round
  w.Seconds(2);
  EXPECT_EQ(Lifter().Held(), nullptr);
  // The 2 s already run count towards the reset, so the crate is whole about 2 s before this wait
  // ends, which leaves the hauler time to lift it.
  w.Seconds(Prop::ResetSeconds);
  EXPECT_FALSE(crate.IsDemolished());
  EXPECT_EQ(Lifter().Held(), &crate);
}

TEST_F(PropLifterTest, AHaulerThatDiesDropsItsCrateInPieces) {
  Build();
  w.Seconds(1);
  ASSERT_NE(Lifter().Held(), nullptr);
  w.Get<Monster>("Hauler").TakeDamage(1000, DamageSource::Player);
  // No frame runs between the damage and these two checks, so the hauler has to let go of the
  // crate and smash it within the TakeDamage call itself.
  EXPECT_EQ(Lifter().Held(), nullptr);
  EXPECT_TRUE(w.Get<Prop>("Crate").IsDemolished());
  w.Seconds(2.5f);
  EXPECT_EQ(w.world->FindObjectByName("Crate"), nullptr);
}

TEST(PropSmashTest, ABlastSmashesTheLyingPropsItReachesAndTheyComeBackWholeAMinuteLater) {
  MonsterWorld w;
  w.Load(MonsterWorld::SceneOf({MonsterWorld::Ground(), FarHelicopter(),
                                PlaceWorld("Crate", "Near", {1, 0.45f, 0}),
                                PlaceWorld("Crate", "Far", {6, 0.45f, 0})}));
  w.Frames(2);
  // The near crate's centre is about 1 from the blast and the far one's 6, so a radius of 2
  // reaches just one; the return value counts the props smashed by this call.
  EXPECT_EQ(PropSmash::Around(*w.world, {0, 0.5f, 0}, 2.0f), 1);
  EXPECT_TRUE(w.Get<Prop>("Near").IsDemolished());
  EXPECT_TRUE(w.Get<FracturableBody>("Near").IsDemolished());
  EXPECT_FALSE(w.Get<Prop>("Far").IsDemolished());
  EXPECT_EQ(PropSmash::Around(*w.world, {0, 0.5f, 0}, 2.0f), 0) << "in pieces already";
  // The extra half second puts the check clearly past the reset time, and both the prop and its
  // fracturable body must be whole again.
  w.Seconds(Prop::ResetSeconds + 0.5f);
  EXPECT_FALSE(w.Get<Prop>("Near").IsDemolished());
  EXPECT_FALSE(w.Get<FracturableBody>("Near").IsDemolished());
}

TEST(PropSmashTest, AnExplodingBarrelSmashesACrateBesideIt) {
  MonsterWorld w;
  w.Load(
      MonsterWorld::SceneOf({MonsterWorld::Ground(), FarHelicopter(), WaypointFor("Near", {1, 0, 0}),
                             StandingWalker("Near", {1, 0, 0}), PlaceWorld("Barrel", "Barrel", {0, 0.6f, 0}),
                             PlaceWorld("Crate", "Crate", {-1.5f, 0.45f, 0})}));
  // The walker stands 1 from the barrel and sets it off; the crate lies 1.5 away on the other
  // side, and 3 s cover both the fuse and the blast.
  w.Seconds(3);
  ASSERT_EQ(w.world->FindObjectByName("Barrel"), nullptr) << "the walker lit the fuse";
  EXPECT_TRUE(w.Get<Prop>("Crate").IsDemolished());
}

}  // namespace
}  // namespace skyrend::testing
