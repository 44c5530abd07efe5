/*
 * Kills and revives the brute template in a headless world and checks that its ragdoll, bones and
 * animator follow. SetUp builds a new scene for each test and keeps pointers to the brute's
 * Monster and Ragdoll. The tests act on the Monster alone, let frames pass, and read the outcome
 * from the Ragdoll's state, the bones' bodies and colliders, and the Animator.
 */
#include <gtest/gtest.h>

#include "../world/ArenaScene.h"
#include "monsters/Monster.h"
#include "monsters/Ragdoll.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace skyrend::testing {
namespace {

// The brute's limbs: physics-driven after its death, animated again once it is revived.
const char* const Bones[] = {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"};

class RagdollOnDeathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The single waypoint lies exactly where the brute is placed.
    nlohmann::json overrides = {{"EnemyAI", {{"fields", {{"_waypoints", {"#wp"}}}}}}};
    w.Load(MonsterWorld::SceneOf({MonsterWorld::Ground(), FarHelicopter(),
                                  MonsterWorld::Waypoint("wp", {0, 0, 0}),
                                  MonsterWorld::Place("Brute", "Brute", {0, 0, 0}, 0, "#heli", overrides)}));
    brute = &w.Get<Monster>("Brute");
    ragdoll = &w.Get<Ragdoll>("Brute");
    // The ragdoll needs this frame to gather its parts and make them kinematic triggers, which
    // ExpectBones(false) relies on.
    w.Frames(1);
  }
  // Looks under the root first, then under Body. The name must exist in one of them, as the result
  // is dereferenced unchecked.
  SceneObject& Bone(const char* name) {
    SceneObject* found = w.Object("Brute").FindChild(name);
    if (!found) found = w.Object("Brute").FindChild("Body")->FindChild(name);
    return *found;
  }
  void ExpectBones(bool physics) {
    for (const char* name : Bones) {
      EXPECT_EQ(Bone(name).GetComponent<Rigidbody>()->IsKinematic(), !physics) << name;
      EXPECT_EQ(Bone(name).GetComponent<Collider>()->IsTrigger(), !physics) << name;
    }
  }

  MonsterWorld w;
  Monster* brute = nullptr;
  Ragdoll* ragdoll = nullptr;
};

TEST_F(RagdollOnDeathTest, TheLivingBruteIsAnimated) {
  EXPECT_EQ(ragdoll->State(), Ragdoll::RagdollState::Animated);
  ExpectBones(false);
  EXPECT_TRUE(w.Get<Animator>("Brute").Enabled());
}

TEST_F(RagdollOnDeathTest, DeathDropsTheBonesIntoPhysicsAndHoldsTheAnimation) {
  // No frame runs between the kill and the checks below, so the switch has to happen inside Kill
  // itself.
  brute->Kill(DamageSource::Player);
  EXPECT_EQ(ragdoll->State(), Ragdoll::RagdollState::Ragdolled);
  ExpectBones(true);
  EXPECT_FALSE(w.Get<Animator>("Brute").Enabled());
  const float headHeight = Bone("Head").Position().y;
  w.Seconds(1.5f);
  EXPECT_LT(Bone("Head").Position().y, headHeight) << "the limp body falls";
}

TEST_F(RagdollOnDeathTest, RevivalBlendsBackToTheAnimationOverHalfASecond) {
  brute->Kill(DamageSource::Player);
  w.Seconds(1);
  brute->Revive();
  EXPECT_EQ(ragdoll->State(), Ragdoll::RagdollState::BlendToAnim);
  ExpectBones(false);
  EXPECT_TRUE(w.Get<Animator>("Brute").Enabled());
  // 0.6 s is 36 frames of 1/60 s, just past the half-second blend.
  w.Seconds(0.6f);
  EXPECT_EQ(ragdoll->State(), Ragdoll::RagdollState::Animated);
  // A second death drops it again.
  brute->Kill(DamageSource::Player);
  EXPECT_EQ(ragdoll->State(), Ragdoll::RagdollState::Ragdolled);
}

}  // namespace
}  // namespace skyrend::testing
