// Trails drawn only at speed, bobbing, scrolling line textures and tumbling on real time.
#include <gtest/gtest.h>

#include "EffectsFixture.h"
#include "platform/math/MathUtil.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace skyrend {
namespace {

class DecorativeMotionTest : public testing::EffectsFixture {};

TEST_F(DecorativeMotionTest, ATrailIsDrawnOnlyOnFramesThatMoveFurtherThanTheThreshold) {
  Place(R"({"name": "Missile", "components": [{"type": "TrailRenderer"}, {"type": "SpeedBasedTrail"}]})");
  SceneObject& missile = Object("Missile");
  auto* trail = missile.GetComponent<TrailRenderer>();
  // The rows form one continuous run on the same object, so each result depends on the distance
  // moved since the frame before, not on the row's position.
  const struct {
    glm::vec3 step;  // moved before the frame
    bool emitting;
  } frames[] = {
      {{0, 0, 0}, false},                                                // standing still
      {{0, 0, 0.05f}, false},                                            // slower than 0.1 a frame
      {{0, 0, 0.2f}, true},   {{0, 0, 0.2f}, true}, {{0, 0, 0}, false},  // stopped: off on the next frame
      {{5, 0, 0}, true},                                                 // a teleport draws for one frame
      {{0, 0, 0}, false},
  };
  for (size_t f = 0; f < std::size(frames); ++f) {
    // The step is applied before the frame runs, so that frame is the one that sees the movement.
    missile.SetPosition(missile.Position() + frames[f].step);
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(trail->Emitting(), frames[f].emitting) << "frame " << f;
  }
}

TEST_F(DecorativeMotionTest, WobblesStayBetweenTheirEndsAndSideBySideMoveOutOfStep) {
  Place(R"({"name": "A", "transform": {"position": [1, 2, 3]}, "components": [{"type": "Wobble"}]},
    {"name": "B", "transform": {"position": [1, 2, 3]}, "components": [{"type": "Wobble"}]})");
  // Both objects start at the same place with the same settings, so a gap in height can come only
  // from their being at different points of the swing.
  float differs = 0.0f;
  for (int f = 0; f < 200; ++f) {
    world.Frame(1.0f / 30.0f);
    for (const char* name : {"A", "B"}) {
      const glm::vec3 p = Object(name).LocalPosition();
      ASSERT_EQ(p.x, 1.0f);
      // With the default offset the motion goes from the placed height up to one unit above it, 2
      // to 3 here, and never dips below the start.
      ASSERT_GE(p.y, 2.0f);
      ASSERT_LE(p.y, 3.0f);
    }
    differs = std::max(differs, std::abs(Object("A").LocalPosition().y - Object("B").LocalPosition().y));
  }
  EXPECT_GT(differs, 0.05f);
}

TEST_F(DecorativeMotionTest, AWobbleFollowsTheSineOfGameTime) {
  Place(
      R"({"name": "Pickup", "components": [{"type": "Wobble", "fields": {"_offset": [0, 0, 4], "_speed": 2}}]})");
  world.Frame(0.25f);
  // The position is 4 * (sin * 0.5 + 0.5), so dividing by 4 gives a value from 0 to 1, and
  // doubling it and taking away 1 gives back the sine. The angle at this frame is 0.25 s * speed 2
  // plus the phase.
  const float first = Object("Pickup").LocalPosition().z / 4.0f;
  // Recover the phase from the first frame, then check a later one against it.
  const float phase = std::asin(first * 2.0f - 1.0f) - 0.25f * 2.0f;
  // Three more frames bring game time to 1.0 s, the time used in the expected sine below.
  Frames(3, 0.25f);
  EXPECT_NEAR(Object("Pickup").LocalPosition().z, 4.0f * (std::sin(1.0f * 2.0f + phase) * 0.5f + 0.5f),
              1e-4f);
}

TEST_F(DecorativeMotionTest, ALineTextureScrollsWithGameTimeAndStandsStillAtSpeedZero) {
  Place(R"({"name": "Scrolling", "components": [{"type": "LineRenderer"},
      {"type": "LineMaterialMainTilingOffsetAnimation"}]},
    {"name": "Still", "components": [{"type": "LineRenderer"},
      {"type": "LineMaterialMainTilingOffsetAnimation", "fields": {"_speed": 0}}]})");
  // Thirty frames of 0.1 s make 3 s of game time. At the default speed of 0.5 the offset reaches
  // 1.5, so it keeps growing past 1 instead of wrapping.
  Frames(30, 0.1f);
  const glm::vec2 scrolled =
      Object("Scrolling").GetComponent<LineRenderer>()->MaterialInstance().MainTextureOffset();
  EXPECT_NEAR(scrolled.x, 0.5f * 3.0f, 1e-4f);
  EXPECT_EQ(scrolled.y, 0.0f);
  EXPECT_EQ(Object("Still").GetComponent<LineRenderer>()->MaterialInstance().MainTextureOffset(),
            glm::vec2(0.0f));
}

TEST_F(DecorativeMotionTest, DebrisTumblesAtItsSpinSpeedAlsoWhileTheGameIsStopped) {
  Place(R"({"name": "Debris", "components": [{"type": "RandomRotation"}]})");
  // A time scale of 0 stops game time, so any turning measured below has to come from real time.
  world.Time().timeScale = 0.0f;
  SceneObject& debris = Object("Debris");
  for (int f = 0; f < 300; ++f) {
    // The angle is measured between neighbouring frames, about 2.33 degrees each, so a single
    // stalled or jumping frame fails even if the total were right.
    const glm::quat before = debris.LocalRotation();
    world.Frame(1.0f / 60.0f);
    // About 140 degrees a second about an axis of length 1.
    ASSERT_NEAR(MathUtil::Angle(before, debris.LocalRotation()), 140.0f / 60.0f, 0.05f) << "frame " << f;
  }
}

TEST_F(DecorativeMotionTest, TheArenaBodyIsAPlainMarker) {
  // After two frames the object still holds its one component: the marker neither adds others nor
  // removes itself.
  Place(R"({"name": "Arena", "components": [{"type": "ArenaBody"}]})");
  Frames(2, 0.02f);
  EXPECT_EQ(Object("Arena").Components().size(), 1u);
}

}  // namespace
}  // namespace skyrend
