#include <gtest/gtest.h>

#include "UiFixture.h"

namespace skyrend {
namespace {
using testing::UiFixture;

// Coins of a wallet: made once from a template under a container, kept inactive, placed on screen while
// still inactive, then shown; a parent's or a tween's moves are the element's moves.
TEST_F(UiFixture, PooledCoinPlacedWhileInactiveShowsWhereItWasPut) {
  auto& container = MakeRect("coins", nullptr, {400, 300}, {800, 600});
  FunctionTemplate coinTemplate("Coin", [](World& w, SceneObject* parent) -> SceneObject& {
    auto& coin = w.CreateObject("Coin", parent);
    auto* rt = coin.AddComponent<RectTransform>();
    rt->SetSizeDelta({32, 32});
    coin.AddComponent<Image>()->SetRaycastTarget(false);
    return coin;
  });
  std::vector<SceneObject*> pool;
  for (int i = 0; i < 4; ++i) {
    auto& coin = world.Instantiate(coinTemplate, {0, 0, 0}, glm::quat(1, 0, 0, 0), &container);
    coin.SetActive(false);
    pool.push_back(&coin);
  }
  Frame();
  EXPECT_TRUE(ui.DrawList().empty());

  SceneObject& coin = *pool.back();
  coin.SetPosition({620, 80, 0});  // a market zone's projected screen point
  coin.SetActive(true);
  Frame();
  ASSERT_EQ(ui.DrawList().size(), 1u);
  auto c = ui.DrawList()[0].corners;
  EXPECT_NEAR(c[0].x, 604, 1e-3f);
  EXPECT_NEAR(c[0].y, 64, 1e-3f);

  container.SetPosition({500, 300, 0});  // the whole container shifts right by 100
  Frame();
  EXPECT_NEAR(ui.DrawList()[0].corners[0].x, 704, 1e-3f);
}

TEST_F(UiFixture, SafeAreaStaysOnTheScreen) {
  EXPECT_EQ(screen.SafeArea(), (UiRect{0, 0, 800, 600}));
  screen.SetSafeArea({-10, 20, 2000, 500});
  EXPECT_EQ(screen.SafeArea(), (UiRect{0, 20, 800, 500}));
  screen.SetSafeArea({NAN, 0, 100, 100});
  EXPECT_EQ(screen.SafeArea(), (UiRect{0, 0, 100, 100}));
  screen.SetSize(0, -5);
  EXPECT_EQ(screen.Size(), glm::vec2(1, 1));
}

}  // namespace
}  // namespace skyrend
