#include <gtest/gtest.h>

#include "UiFixture.h"

namespace skyrend {
namespace {
using testing::UiFixture;

void ExpectCorners(const std::array<glm::vec2, 4>& c, glm::vec2 min, glm::vec2 max) {
  EXPECT_NEAR(c[0].x, min.x, 1e-3f);
  EXPECT_NEAR(c[0].y, min.y, 1e-3f);
  EXPECT_NEAR(c[2].x, max.x, 1e-3f);
  EXPECT_NEAR(c[2].y, max.y, 1e-3f);
}

TEST_F(UiFixture, AnchorsPivotAndAnchoredPositionPlaceTheRectangleOnScreen) {
  struct Case {
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    glm::vec2 min, max;  // expected screen corners on the 800 × 600 canvas
  };
  const Case cases[] = {
      // centred anchor and pivot: the pivot sits at the screen's centre plus the offset
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {360, 295}, {460, 345}},
      // bottom-left anchor, bottom-left pivot
      {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {20, 10}, {5, 5}, {25, 15}},
      // top-right anchor, top-right pivot, pulled inwards
      {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}, {690, 490}, {790, 590}},
      // stretched over the full width with 20 px margins, 40 px high at the bottom
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-40, 40}, {20, 0}, {780, 40}},
  };
  for (const Case& c : cases) {
    auto& o = world.CreateObject("element", &canvas->Owner());
    auto* rt = o.AddComponent<RectTransform>();
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchoredPosition);
    ui.UpdateLayout();
    ExpectCorners(rt->ScreenCorners(), c.min, c.max);
    EXPECT_NEAR(rt->AnchoredPosition().x, c.anchoredPosition.x, 1e-4f);
    EXPECT_NEAR(rt->AnchoredPosition().y, c.anchoredPosition.y, 1e-4f);
  }
}

TEST_F(UiFixture, ElementsKeepTheirAnchorsWhenTheScreenOrParentResizes) {
  auto& bar = world.CreateObject("bar", &canvas->Owner());
  auto* stretched = bar.AddComponent<RectTransform>();
  stretched->SetAnchors({0, 1}, {1, 1});  // across the top
  stretched->SetPivot({0.5f, 1});
  stretched->SetSizeDelta({0, 50});
  auto& corner = world.CreateObject("corner", &bar);
  auto* pinned = corner.AddComponent<RectTransform>();
  pinned->SetAnchors({1, 0}, {1, 0});  // the bar's bottom-right corner
  pinned->SetSizeDelta({10, 10});
  pinned->SetAnchoredPosition({-5, 5});
  ui.UpdateLayout();
  ExpectCorners(stretched->ScreenCorners(), {0, 550}, {800, 600});
  ExpectCorners(pinned->ScreenCorners(), {790, 550}, {800, 560});

  screen.SetSize(1000, 500);
  ui.UpdateLayout();
  ExpectCorners(stretched->ScreenCorners(), {0, 450}, {1000, 500});
  ExpectCorners(pinned->ScreenCorners(), {990, 450}, {1000, 460});

  stretched->SetSizeDelta({-200, 50});  // a size tween on the parent: the child follows at once
  ExpectCorners(pinned->ScreenCorners(), {890, 450}, {900, 460});
  EXPECT_EQ(pinned->AnchoredPosition(), glm::vec2(-5, 5));
}

TEST_F(UiFixture, MovingTheObjectIsMovingTheElement) {
  auto& o = MakeRect("coin", nullptr, {100, 100}, {20, 20});
  auto* rt = RectTransform::Of(o);
  ui.UpdateLayout();
  // A screen point from a projection, written as the world position, lands there.
  o.SetPosition({300, 200, 0});
  ExpectCorners(rt->ScreenCorners(), {290, 190}, {310, 210});
  EXPECT_EQ(rt->AnchoredPosition(), glm::vec2(300, 200));  // anchored at the bottom-left corner
  ui.UpdateLayout();
  ExpectCorners(rt->ScreenCorners(), {290, 190}, {310, 210});

  // Parenting elsewhere keeps the place on screen; the anchored position is then measured there.
  auto& panel = MakeRect("panel", nullptr, {400, 300}, {200, 200});
  o.SetParent(&panel);
  ui.UpdateLayout();
  ExpectCorners(rt->ScreenCorners(), {290, 190}, {310, 210});
  EXPECT_EQ(rt->AnchoredPosition(), glm::vec2(0, 0));  // the panel's bottom-left is (300, 200)
  o.SetLocalScale({2, 2, 1});
  ExpectCorners(rt->ScreenCorners(), {280, 180}, {320, 220});
}

TEST_F(UiFixture, CanvasScalesWithTheScreenAgainstAReferenceResolution) {
  canvas->SetScaleMode(Canvas::ScaleMode::ScaleWithScreenSize);
  canvas->SetReferenceResolution({1600, 1200});  // half of it in each direction
  auto& o = world.CreateObject("button", &canvas->Owner());
  auto* rt = o.AddComponent<RectTransform>();
  rt->SetSizeDelta({200, 100});
  rt->SetAnchoredPosition({100, 0});
  ui.UpdateLayout();
  EXPECT_FLOAT_EQ(canvas->ScaleFor(screen.Size()), 0.5f);
  ExpectCorners(rt->ScreenCorners(), {400, 275}, {500, 325});
  EXPECT_EQ(canvas->Rect().Size(), glm::vec2(1600, 1200));

  canvas->SetMatchWidthOrHeight(1.0f);
  screen.SetSize(800, 1200);  // width says 0.5, height says 1: matching height wins
  EXPECT_FLOAT_EQ(canvas->ScaleFor(screen.Size()), 1.0f);
}

}  // namespace
}  // namespace skyrend
