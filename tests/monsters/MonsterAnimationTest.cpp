// The walk cycle's "Speed" follows the speed the monster really walks at, its ability's change included.
#include <gtest/gtest.h>

#include "../world/ArenaScene.h"
#include "monsters/BossAI.h"
#include "monsters/Monster.h"
#include "monsters/MonsterAnimation.h"
#include "monsters/MonsterInformation.h"
#include "monsters/MonsterMovement.h"
#include "monsters/TornadoAbility.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody.h"

namespace skyrend::testing {
namespace {

constexpr float Step = 0.02f;  // one physics step a frame

// The shipped boss, its own walking switched off: the test drags its body 0.2 units a step, a full-speed
// move, while its ability caller whirls on its own schedule (first at 6 s, for 3 s, at 1.5 times the speed).
class BossWalkCycleTest : public ::testing::Test {
 protected:
  BossWalkCycleTest() {
    w.Load(MonsterWorld::SceneOf(
        {MonsterWorld::Ground(), FarHelicopter(), MonsterWorld::Place("Boss", "Boss", {0, 0, 0})}));
    w.Object("Boss").GetComponent<BossAI>()->SetEnabled(false);
    w.Object("Boss").GetComponent<MonsterMovement>()->SetEnabled(false);
  }
  // Drags the boss until `until` seconds of game time.
  void DragUntil(float until) {
    Rigidbody& body = *w.Get<MonsterAnimation>("Boss").Body();
    while (w.Time() < until - Step / 2) {
      body.SetPosition(body.Position() + glm::vec3(0.2f, 0, 0));
      w.world->Frame(Step);
    }
  }
  float SpeedParameter() const { return w.Get<Animator>("Boss").Machine().GetFloat("Speed"); }
  float WalkSpeed() const { return w.Get<Monster>("Boss").Information()->MovementSpeed(); }

  MonsterWorld w;
};

TEST_F(BossWalkCycleTest, ItsSpeedParameterRisesWithTheWhirlwindsSpeedAndFallsBackAfter) {
  TornadoAbility& tornado = w.Get<TornadoAbility>("Boss");
  ASSERT_GT(WalkSpeed(), 0.0f);
  const struct {
    float at;
    bool whirling;
    float factor;
  } checks[] = {{5.5f, false, 1.0f}, {8.5f, true, 1.5f}, {11.5f, false, 1.0f}};
  for (const auto& c : checks) {
    SCOPED_TRACE(c.at);
    DragUntil(c.at);
    ASSERT_EQ(tornado.IsUse(), c.whirling);
    EXPECT_NEAR(SpeedParameter(), WalkSpeed() * c.factor, 0.01f * WalkSpeed());
    EXPECT_NEAR(SpeedParameter(), w.Get<Monster>("Boss").MovementSpeed(), 0.01f * WalkSpeed())
        << "the animation and the movement agree";
  }
}

}  // namespace
}  // namespace skyrend::testing
