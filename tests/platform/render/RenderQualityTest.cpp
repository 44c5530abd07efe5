// The render quality's names as the player types them, and what each level draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/render/RenderQuality.h"

namespace skyrend {
namespace {

TEST(RenderQualityTest, EachNameReadsBackAsItsQualityAndNothingElseIsAQuality) {
  for (RenderQuality q :
       {RenderQuality::Low, RenderQuality::Medium, RenderQuality::High, RenderQuality::Auto}) {
    SCOPED_TRACE(std::string(RenderQualityName(q)));
    EXPECT_EQ(ParseRenderQuality(RenderQualityName(q)), q);
    EXPECT_NE(RenderQualityChoices().find(RenderQualityName(q)), std::string_view::npos)
        << "the refusal message lists every choice";
  }
  for (const char* wrong : {"", "HIGH", "High", " high", "high ", "ultra", "hi", "1", "0.5", "low,high"}) {
    SCOPED_TRACE(wrong);
    EXPECT_EQ(ParseRenderQuality(wrong), std::nullopt);
  }
}

TEST(RenderQualityTest, HighAndAutoStartWithTheFullLookAndEachLowerLevelDrawsLess) {
  const RenderSettings full{true, 1.0f};
  EXPECT_EQ(SettingsFor(RenderQuality::High), full);
  EXPECT_EQ(SettingsFor(RenderQuality::Auto), full);
  const RenderSettings medium = SettingsFor(RenderQuality::Medium), low = SettingsFor(RenderQuality::Low);
  EXPECT_LT(medium.scale, full.scale);
  EXPECT_LE(low.scale, medium.scale);
  EXPECT_TRUE(low.scale < medium.scale || (medium.shadows && !low.shadows))
      << "low must be cheaper than medium";
  for (const RenderSettings& s : {medium, low}) {
    EXPECT_GT(s.scale, 0.0f);
    // Auto moves between the steps: a fixed level drawn at another scale would be a look auto never shows.
    EXPECT_NE(std::find(RenderScaleSteps.begin(), RenderScaleSteps.end(), s.scale), RenderScaleSteps.end());
  }
}

}  // namespace
}  // namespace skyrend
