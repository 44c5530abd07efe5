/*
 * Checks that the fill rectangle of a slider grows with its value and that an event goes out for
 * real changes alone.
 */
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace skyrend {
namespace {
using testing::UiFixture;

TEST_F(UiFixture, SliderFillFollowsTheValue) {
  auto& bar = MakeRect("bar", nullptr, {400, 300}, {200, 20});
  auto* slider = bar.AddComponent<Slider>();
  auto& fillObject = world.CreateObject("fill", &bar);
  auto* fill = fillObject.AddComponent<RectTransform>();
  fill->SetSizeDelta({0, 0});
  fillObject.AddComponent<Image>();
  slider->SetFillRect(fill);
  std::vector<float> seen;
  slider->ValueChanged.Subscribe(this, [&](float v) { seen.push_back(v); });

  slider->SetValue(0.25f);
  ui.UpdateLayout();
  // The bar is 200 wide around x = 400, so it runs from 300 to 500; a quarter of it ends at 350.
  auto c = fill->ScreenCorners();
  EXPECT_NEAR(c[0].x, 300, 1e-3f);
  EXPECT_NEAR(c[2].x, 350, 1e-3f);
  slider->SetValue(7.0f);  // clamped
  slider->SetValue(1.0f);  // no change: no event
  slider->SetValue(NAN);
  EXPECT_EQ(slider->Value(), 1.0f);
  EXPECT_NEAR(fill->ScreenCorners()[2].x, 500, 1e-3f);
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.0f}));

  // The value stays 1, which is a quarter of the way from 0 to 4.
  slider->SetRange(0, 4);
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.25f);
}

}  // namespace
}  // namespace skyrend
