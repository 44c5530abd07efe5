// What the player sees over what in the shipped first level: the HUD over every bar and label that follows
// the arena, and nothing of what the clouds hide showing through them, bars and labels included.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "helicopter/EconomyWorld.h"
#include "helicopter/Radar.h"
#include "monsters/Monster.h"
#include "monsters/MonsterHealthBar.h"
#include "platform/camera/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"

namespace skyrend {
namespace {

class WhatIsDrawnOverWhatTest : public testing::EconomyWorld {
 protected:
  // The shipped level is reached through the menu, as in play. The world owns the radar, so the
  // pointer is good only while that world lives. A failed ASSERT here keeps the test body from
  // running.
  void SetUp() override {
    LoadScene("scenes/Menu.scene.json");
    Seconds(1.5f);
    radar = world->FindObjectOfType<Radar>();
    ASSERT_NE(radar, nullptr);
  }
  Radar* radar = nullptr;
};

TEST_F(WhatIsDrawnOverWhatTest, TheHudIsDrawnOverEveryBarAndLabelThatFollowsTheArena) {
  // A countdown shows over a spawner once its monster is dead.
  for (Monster* m : world->FindObjectsOfType<Monster>()) m->TakeDamage(1e6f, DamageSource::Player);
  Frames(3);
  const char* following[] = {"LevelHud/HealthBars", "LevelHud/SpawnerTimers", "LevelHud/HelicopterHealthBar"};
  const char* hud[] = {"LevelHud/SafeArea/Title",        "LevelHud/SafeArea/TaskList",
                       "LevelHud/SafeArea/EnemyCounter", "LevelHud/SafeArea/WalletCounter",
                       "LevelHud/SafeArea/Joystick",     "LevelHud/SafeArea/ChooseLevelButton"};
  // True for the object at the path itself and for anything below it, so a graphic on the root
  // counts too.
  auto under = [&](const SceneObject& o, const char* path) {
    const SceneObject& root = Find(path);
    return &o == &root || o.IsChildOf(&root);
  };
  // Positions in the draw list, where a later item is drawn over an earlier one; -1 means none was
  // seen. If the last following item comes before the first HUD item, no pair can be the wrong way
  // round.
  long lastFollowing = -1, firstHud = -1;
  int followingItems = 0, timerItems = 0;
  const auto& items = world->System<UiSystem>().DrawList();
  for (size_t i = 0; i < items.size(); ++i) {
    const SceneObject& o = items[i].graphic->Owner();
    for (const char* path : following)
      if (under(o, path)) {
        lastFollowing = static_cast<long>(i);
        ++followingItems;
        if (std::string(path) == "LevelHud/SpawnerTimers") ++timerItems;
      }
    for (const char* path : hud)
      if (under(o, path) && firstHud < 0) firstHud = static_cast<long>(i);
  }
  // Without these guards an empty scene would pass, since a lastFollowing of -1 is below any HUD
  // position.
  ASSERT_GT(followingItems, 10);
  ASSERT_GT(timerItems, 0) << "no countdown drawn";
  ASSERT_GE(firstHud, 0);
  EXPECT_LT(lastFollowing, firstHud) << "a bar or label is drawn over the HUD";
}

TEST_F(WhatIsDrawnOverWhatTest, TheCoverHidesWhatLiesBeyondTheDiscSeenFromTheEye) {
  const glm::vec3 centre = Find("Clouds/Cover").Position();
  const float r = radar->CurrentOffset();
  // The cases place points a few units either side of the edge, such as r - 3, which needs a disc
  // of some size.
  ASSERT_GT(r, 10.0f);
  const glm::vec3 above = centre + glm::vec3(0, 60, 0);
  struct Case {
    const char* what;
    glm::vec3 eye, point;
    bool hidden;
  };
  // What counts is where the line from eye to point crosses the cover: outside the disc hides the
  // point. In the first slant the line falls 30 of its 40 units to reach the cover, so it crosses
  // at r + 200 - 0.75 * 203 = r + 47.75, outside. In the second it falls 60 of 71; with r = 20 it
  // crosses at 22 * 60 / 71, about 18.6, inside. In the last two the line never reaches the cover,
  // as both ends lie on one side.
  const Case cases[] = {
      {"under the middle of the disc", above, centre + glm::vec3(0, -10, 0), false},
      {"straight under the cover beyond the disc", centre + glm::vec3(r + 20, 60, 0),
       centre + glm::vec3(r + 20, -10, 0), true},
      {"inside the disc, seen from beyond it at a slant", centre + glm::vec3(r + 200, 30, 0),
       centre + glm::vec3(r - 3, -10, 0), true},
      {"beyond the disc, seen from over its middle at a slant", above, centre + glm::vec3(r + 2, -11, 0),
       false},
      {"above the cover", above, centre + glm::vec3(r + 50, 5, 0), false},
      {"an eye under the cover", centre + glm::vec3(r + 20, -2, 0), centre + glm::vec3(r + 20, -10, 0),
       false},
  };
  for (const Case& c : cases) EXPECT_EQ(radar->Hides(c.eye, c.point), c.hidden) << c.what;
}

TEST_F(WhatIsDrawnOverWhatTest, AMonstersBarVanishesUnderTheCloudsAndComesBackWhenTheyPart) {
  radar->SetOffset(2.0f, false);
  // Time for the disc to close and for the bars to fade, since the alpha is compared with exactly
  // 0 below.
  Seconds(6.0f);
  const Camera* camera = Camera::Main(*world);
  ASSERT_NE(camera, nullptr);
  int hidden = 0;
  for (MonsterHealthBar* bar : world->FindObjectsOfType<MonsterHealthBar>()) {
    const Monster* m = bar->GetMonster();
    // Bars without a living monster say nothing about the clouds, and monsters still in view keep
    // theirs, so both are skipped.
    if (!m || !m->IsAlive() || !radar->Hides(camera->Owner().Position(), m->Owner().Position())) continue;
    ++hidden;
    EXPECT_EQ(bar->Owner().GetComponent<CanvasGroup>()->Alpha(), 0.0f) << m->Owner().Name();
  }
  // Makes sure the loop above really checked some bars.
  EXPECT_GT(hidden, 3);
  // The helicopter's own bar stays.
  EXPECT_GT(Get<CanvasGroup>("LevelHud/HelicopterHealthBar").Alpha(), 0.5f);
  // Wide enough to uncover the whole arena, so each living monster must have its bar back,
  // wherever it stands.
  radar->SetOffset(1000.0f, false);
  Seconds(4.0f);
  for (MonsterHealthBar* bar : world->FindObjectsOfType<MonsterHealthBar>()) {
    const Monster* m = bar->GetMonster();
    if (!m || !m->IsAlive()) continue;
    EXPECT_GT(bar->Owner().GetComponent<CanvasGroup>()->Alpha(), 0.9f) << m->Owner().Name();
  }
}

}  // namespace
}  // namespace skyrend
