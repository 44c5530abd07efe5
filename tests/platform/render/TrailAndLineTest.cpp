/*
 * Checks trail points that age out frame by frame, line positions set by index, and the placing of
 * markers for targets outside the view. The trail case depends on the order of moves and frames,
 * since a point is recorded and aged when the world runs a frame.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/OffScreenIndicatorPlacement.h"
#include "platform/render/OffScreenIndicatorTarget.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/World.h"

namespace skyrend {
namespace {

TEST(TrailRendererTest, RecordsWhileEmittingAndForgetsOldPoints) {
  World world;
  world.AddSystem<RenderSystem>();
  auto& o = world.CreateObject("missile");
  auto* trail = o.AddComponent<TrailRenderer>();
  // 0.45 s lies between four and five frames of 0.1 s, so rounding in the summed times cannot
  // decide what expires. After the fifth frame the first point is 0.4 s old and still counts.
  trail->SetTime(0.45f);
  trail->SetMinVertexDistance(0.5f);
  for (int i = 0; i < 5; ++i) {
    o.SetPosition({static_cast<float>(i), 0, 0});
    world.Frame(0.1f);
  }
  EXPECT_EQ(trail->Points().size(), 5u);
  o.SetPosition({4.2f, 0, 0});  // less than the minimum distance: no new point
  world.Frame(0.1f);
  EXPECT_EQ(trail->Points().size(), 4u);  // and the first one, 0.5 s old, has expired
  trail->SetEmitting(false);
  o.SetPosition({9, 0, 0});
  world.Frame(0.1f);
  EXPECT_EQ(trail->Points().size(), 3u);  // nothing new, the next oldest expired
  EXPECT_EQ(trail->Points().front().position, glm::vec3(2, 0, 0));
  // The newest point, at x = 4, is 0.2 s old here, and five more frames take it to 0.7 s.
  for (int i = 0; i < 5; ++i) world.Frame(0.1f);
  EXPECT_TRUE(trail->Points().empty());
}

TEST(LineRendererTest, PositionsByIndex) {
  World world;
  auto* line = world.CreateObject("line").AddComponent<LineRenderer>();
  line->SetPositionCount(2);
  line->SetPosition(1, {0, 0, 5});
  EXPECT_EQ(line->GetPosition(0), glm::vec3(0));
  EXPECT_EQ(line->GetPosition(1), glm::vec3(0, 0, 5));
  EXPECT_THROW(line->GetPosition(2), IndexOutOfRangeError);
  EXPECT_THROW(line->SetPosition(-1, {}), IndexOutOfRangeError);
  // A negative count is taken as zero, where a negative index throws.
  line->SetPositionCount(-3);
  EXPECT_EQ(line->PositionCount(), 0);
  line->MaterialInstance().SetMainTextureOffset({0.5f, 0});
  EXPECT_EQ(line->DrawnMaterial()->MainTextureOffset(), glm::vec2(0.5f, 0));
}

TEST(OffScreenIndicatorTest, TargetsAreListedAndPlacedOnTheEdge) {
  World world;
  auto& render = world.AddSystem<RenderSystem>();
  auto& monster = world.CreateObject("monster");
  auto* target = monster.AddComponent<OffScreenIndicatorTarget>();
  target->SetTargetColor({0.2f, 0.9f, 0.3f, 1});
  ASSERT_EQ(render.IndicatorTargets().size(), 1u);
  EXPECT_EQ(render.IndicatorTargets()[0]->TargetColor(), Color(0.2f, 0.9f, 0.3f, 1));

  auto* camera = world.CreateObject("cam").AddComponent<Camera>();
  camera->SetFieldOfView(90.0f);
  const glm::vec2 screen(200, 100);
  auto inView = OffScreenIndicatorPlacement::Place(*camera, screen, {1, 1, 10}, 10);
  EXPECT_TRUE(inView.onScreen);
  // 100 sideways at depth 10 is far outside the 45 degree half angle, so x stops at 200 - 10 = 190
  // while y stays at half the height.
  auto right = OffScreenIndicatorPlacement::Place(*camera, screen, {100, 0, 10}, 10);
  EXPECT_FALSE(right.onScreen);
  EXPECT_NEAR(right.position.x, 190, 1e-3f);  // the right edge, inset by the margin
  EXPECT_NEAR(right.position.y, 50, 1e-3f);
  EXPECT_NEAR(right.angle, 0, 1e-3f);
  // Dividing by the negative depth alone would mirror the point: -5 / -10 is positive, which is
  // the right side. The angle is compared without its sign because 180 and -180 both point left.
  auto behindLeft = OffScreenIndicatorPlacement::Place(*camera, screen, {-5, 0, -10}, 10);
  EXPECT_FALSE(behindLeft.onScreen);
  EXPECT_NEAR(behindLeft.position.x, 10, 1e-3f);  // behind and to the left: still points left
  EXPECT_NEAR(std::fabs(behindLeft.angle), 180, 1e-3f);
}

}  // namespace
}  // namespace skyrend
