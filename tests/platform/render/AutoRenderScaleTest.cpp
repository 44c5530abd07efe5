// The auto quality's decisions on made-up series of frame times: when the scene's resolution goes down a
// step, when it comes back, and what it does not react to.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/render/AutoRenderScale.h"

namespace skyrend {
namespace {

constexpr int Window = AutoRenderScale::Window;

// Feeds `frames` times from `cost` (which may depend on the scale in use) and returns the frame numbers,
// counted from 1, at which the scale changed.
std::vector<int> Feed(AutoRenderScale& scale, int frames,
                      const std::function<double(int frame, float)>& cost) {
  std::vector<int> changes;
  for (int i = 1; i <= frames; ++i)
    if (scale.Add(cost(i, scale.Scale()))) changes.push_back(i);
  return changes;
}

std::vector<int> Steady(AutoRenderScale& scale, int frames, double ms) {
  return Feed(scale, frames, [ms](int, float) { return ms; });
}

TEST(AutoRenderScaleTest, FramesWithinTheBudgetKeepTheFullResolution) {
  // Today's quiet machine, a frame just under the limit, and frames in the band between room and slow.
  for (double ms : {4.0, 10.5, 13.0, AutoRenderScale::SlowMs}) {
    SCOPED_TRACE(ms);
    AutoRenderScale scale;
    EXPECT_TRUE(Steady(scale, 20 * Window, ms).empty());
    EXPECT_EQ(scale.Step(), 0);
    EXPECT_EQ(scale.Scale(), 1.0f);
  }
}

TEST(AutoRenderScaleTest, SlowFramesLowerTheScaleAStepAWindowThenTurnTheShadowsOff) {
  AutoRenderScale scale;
  std::vector<float> scales;
  std::vector<bool> shadows;
  const std::vector<int> changes = Feed(scale, 10 * Window, [&](int, float s) {
    if (scales.empty() || scales.back() != s || shadows.back() != scale.Shadows()) {
      scales.push_back(s);
      shadows.push_back(scale.Shadows());
    }
    return 41.0;
  });
  // Each step is judged on a whole window drawn at it; past the last step there is nowhere to go.
  EXPECT_EQ(changes, (std::vector<int>{Window, 2 * Window, 3 * Window}));
  EXPECT_EQ(scales, (std::vector<float>{1.0f, 0.75f, 0.5f, 0.5f}));
  EXPECT_EQ(shadows, (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(scale.Step(), AutoRenderScale::LastStep);
  // Room brings the shadows back first, at the smallest scale.
  EXPECT_EQ(Steady(scale, 2 * Window, 6.0).size(), 1u);
  EXPECT_TRUE(scale.Shadows());
  EXPECT_EQ(scale.Scale(), RenderScaleSteps.back());
}

TEST(AutoRenderScaleTest, TheMedianDecidesSoSpikesUnderHalfTheWindowMoveNothing) {
  struct Case {
    const char* what;
    std::function<double(int, float)> cost;
    int wantStep;
  };
  const Case cases[] = {
      // A level loading, a busy moment: many frames of 60 ms, but fewer than half of each window.
      {"spikes", [](int i, float) { return i % Window < Window / 2 - 1 ? 60.0 : 9.0; }, 0},
      // Slow as often as not, for good: the median is over the limit.
      {"half slow", [](int i, float) { return i % 2 ? 30.0 : 9.0; }, AutoRenderScale::LastStep},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AutoRenderScale scale;
    Feed(scale, 10 * Window, c.cost);
    EXPECT_EQ(scale.Step(), c.wantStep);
  }
}

TEST(AutoRenderScaleTest, RoomRaisesTheScaleAStepAfterAWindowOfRoomButFramesInTheBandDoNot) {
  AutoRenderScale quiet, band;
  for (AutoRenderScale* scale : {&quiet, &band}) {
    ASSERT_EQ(Steady(*scale, 2 * Window, 25.0).size(), 2u);
    ASSERT_EQ(scale->Step(), 2);
  }
  // With room: a window to see it, a window of it, then one step; the same again for the next.
  EXPECT_EQ(Steady(quiet, 10 * Window, 6.0), (std::vector<int>{2 * Window, 4 * Window}));
  EXPECT_EQ(quiet.Scale(), 1.0f);
  // Between RoomMs and SlowMs: neither slow nor with room, so it stays where it is.
  EXPECT_TRUE(Steady(band, 20 * Window, 13.0).empty());
  EXPECT_EQ(band.Step(), 2);
}

TEST(AutoRenderScaleTest, AMachineWithNoRoomForAStepUpDoesNotFlapBetweenTheSteps) {
  // Full resolution costs 20 ms here, three quarters 10 ms: each step up is taken back a window later.
  const auto cost = [](int, float s) { return s == 1.0f ? 20.0 : 10.0; };
  AutoRenderScale scale;
  int slowFrames = 0;
  for (int i = 0; i < 200 * Window; ++i) {
    if (scale.Scale() == 1.0f) ++slowFrames;
    scale.Add(cost(i, scale.Scale()));
  }
  // Without the growing wait, half the frames would be slow ones.
  EXPECT_LT(slowFrames, 200 * Window / 10);
  EXPECT_GE(scale.Step(), 1);
}

TEST(AutoRenderScaleTest, AStepUpThatHoldsKeepsTheScaleAndResetStartsAfresh) {
  AutoRenderScale scale;
  Steady(scale, Window, 20.0);
  ASSERT_EQ(scale.Step(), 1);
  ASSERT_EQ(Steady(scale, 2 * Window, 8.0).size(), 1u);
  EXPECT_EQ(scale.Step(), 0);
  EXPECT_TRUE(Steady(scale, 20 * Window, 12.0).empty()) << "a raise that holds stays";
  Steady(scale, Window, 20.0);
  ASSERT_EQ(scale.Step(), 1);
  scale.Reset();
  EXPECT_EQ(scale.Step(), 0);
  // Reset forgets the slow window: it takes a whole new one to go down again.
  EXPECT_TRUE(Steady(scale, Window - 1, 20.0).empty());
  EXPECT_EQ(Steady(scale, 1, 20.0).size(), 1u);
}

}  // namespace
}  // namespace skyrend
