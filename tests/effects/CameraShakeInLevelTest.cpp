// The shake as a player sees it: the shipped first level, its camera brain choosing the view and a missile
// bursting on one of the level's monsters.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <stdexcept>

#include "effects/CameraShake.h"
#include "helicopter/EconomyWorld.h"
#include "helicopter/Helicopter.h"
#include "helicopter/Missile.h"
#include "monsters/Monster.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/SceneObject.h"
#include "world/Barrel.h"

namespace skyrend {
namespace {

class CameraShakeInLevelTest : public testing::EconomyWorld {
 protected:
  void StartFirstLevel() {
    LoadScene("scenes/Menu.scene.json");
    Seconds(1.5f);
    ASSERT_EQ(world->ActiveScene().Path(), "scenes/levels/Level01.scene.json");
    camera = Camera::Main(*world);
    ASSERT_NE(camera, nullptr);
    brain = camera->Owner().GetComponentInParent<CameraBrain>();
    ASSERT_NE(brain, nullptr);
    shake = camera->Owner().GetComponent<CameraShake>();
    ASSERT_NE(shake, nullptr);
  }

  Monster& LiveMonster() {
    for (Monster* m : world->FindObjectsOfType<Monster>())
      if (m->IsAlive()) return *m;
    throw std::runtime_error("the level has no live monster");
  }

  // Fired from just in front of the monster, looking at it, so it cannot miss.
  Missile& FireAt(Monster& monster) {
    ContentProblems problems;
    auto t = GetContent().Assets().LoadTemplate("templates/helicopter/Missile.template.json", problems);
    if (!t) throw std::runtime_error("no missile template");
    const glm::vec3 aim = monster.Owner().Position() + glm::vec3(0, 1, 0);
    const glm::vec3 from = aim + glm::vec3(0, 0.5f, -3);
    SceneObject& o = world->Instantiate(*t, from, MathUtil::LookRotation(aim - from));
    Missile& missile = *o.GetComponent<Missile>();
    missile.Initialize(monster, 0.01f, nullptr);
    return missile;
  }

  float DistanceFromBrain() const {
    return glm::length(camera->Owner().Position() - brain->Output().position);
  }
  bool AtBrainPose() const {
    return camera->Owner().Position() == brain->Output().position &&
           camera->Owner().Rotation() == brain->Output().rotation;
  }

  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
  CameraShake* shake = nullptr;
};

TEST_F(CameraShakeInLevelTest, AMissileBurstOnAMonsterMovesTheDrawnViewThenItReturnsExactlyToTheBrains) {
  StartFirstLevel();
  // Nothing else shakes: the helicopter holds its fire and the exploding barrels are cleared away.
  world->FindObjectOfType<Helicopter>()->SetEnabled(false);
  for (Barrel* barrel : world->FindObjectsOfType<Barrel>()) world->Destroy(&barrel->Owner());
  ASSERT_TRUE(shake->Shakes().empty());
  EXPECT_TRUE(AtBrainPose());

  Missile& missile = FireAt(LiveMonster());
  for (int i = 0; i < 120 && shake->Shakes().empty(); ++i) Frames(1);
  ASSERT_TRUE(missile.HasBurst());
  ASSERT_EQ(shake->Shakes().size(), 1u);
  const float duration = shake->Shakes()[0].Duration;

  // While the shake runs the camera the renderer draws from is off the brain's pose (its view with it).
  float furthest = 0.0f;
  int shaken = 0;
  for (float t = 0; t < duration; t += FrameTime) {
    Frames(1);
    furthest = std::max(furthest, DistanceFromBrain());
    shaken += !AtBrainPose();
  }
  EXPECT_GT(furthest, 1e-3f);
  EXPECT_GE(shaken, static_cast<int>(duration / FrameTime) - 1);
  EXPECT_EQ(camera->Owner().Rotation(), brain->Output().rotation);  // a shake moves, it does not turn

  // Afterwards it settles back onto the brain's pose exactly, and stays there as the brain goes on.
  Seconds(2.0f);
  EXPECT_TRUE(shake->Shakes().empty());
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    ASSERT_TRUE(AtBrainPose()) << "frame " << i << ": " << DistanceFromBrain() << " off";
  }
  const glm::mat4 expected = glm::inverse(glm::translate(glm::mat4(1.0f), brain->Output().position) *
                                          glm::mat4_cast(brain->Output().rotation));
  EXPECT_EQ(camera->ViewMatrix(), expected);
}

}  // namespace
}  // namespace skyrend
