// The level's HUD on every screen shape the game meets, from a phone held upright to an ultra-wide monitor:
// the shipped first level played in-process on screens of each size, its HUD read back in pixels.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helicopter/EconomyWorld.h"
#include "helicopter/RadarMenu.h"
#include "helicopter/UpgradeMenu.h"
#include "levels/HudLayout.h"
#include "levels/LevelsMenu.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"

namespace skyrend {
namespace {

// Runs the same two tests once per screen size, each in a new world whose screen is sized before
// the menu scene loads. One test reads the pixel boxes the HUD layout reports while playing and
// compares them with the screen and with each other. The other opens the menus one at a time, then
// the levels map, and checks that each lies inside the screen. Both finish by walking the tree of
// objects to check that the text fits.
struct ScreenShape {
  int width, height;
};

std::string Describe(const UiRect& r) {
  return fmt::format("[{}, {}, {}, {}]", r.x, r.y, r.width, r.height);
}

// Half a pixel of slack: layout works in canvas units and rounds nowhere.
constexpr float Slack = 0.5f;

// The rectangle is in pixels from the screen's top left corner. On a 405 wide screen a right edge
// at 405.4 still passes and one at 405.6 fails.
bool Inside(const UiRect& r, int width, int height) {
  return r.x >= -Slack && r.y >= -Slack && r.x + r.width <= width + Slack && r.y + r.height <= height + Slack;
}

// Slack makes this more lenient, so boxes that share an edge or meet by under half a pixel do not
// count. If a ends at 100 and b starts at 99.6, then 99.6 + 0.5 is not below 100 and the result is
// false.
bool Overlap(const UiRect& a, const UiRect& b) {
  return a.x + Slack < b.x + b.width && b.x + Slack < a.x + a.width && a.y + Slack < b.y + b.height &&
         b.y + Slack < a.y + a.height;
}

class HudLayoutTest : public testing::EconomyWorld, public ::testing::WithParamInterface<ScreenShape> {
 protected:
  void SetUp() override {
    world->System<Screen>().SetSize(GetParam().width, GetParam().height);
    LoadScene("scenes/Menu.scene.json");
    Seconds(1.5f);
    hud = world->FindObjectOfType<HudLayout>();
    ASSERT_NE(hud, nullptr);
  }

  // Every active label below an object fits its box, at a size still easy to read.
  void ExpectTextFits(SceneObject& object) {
    const TextMetrics& metrics = world->System<UiSystem>().Metrics();
    if (auto* label = object.GetComponent<TextLabel>(); label && label->IsActiveAndEnabled()) {
      const RectTransform* rt = RectTransform::Of(object);
      ASSERT_NE(rt, nullptr);
      const glm::vec2 box = rt->Size();
      const float fit = label->FitScale();
      SCOPED_TRACE(object.Name() + " says '" + label->Text() + "'");
      // A wrapping label breaks its lines to suit the box, so only its height is checked.
      if (!label->WordWrap()) {
        EXPECT_LE(metrics.Width(label->Runs()) * fit, box.x + Slack);
      }
      // Two lines of height 40 at a fit of 0.75 need 60 pixels of box height.
      EXPECT_LE(metrics.LineHeight(label->FontSize()) * TextMetrics::LineCount(label->Runs()) * fit,
                box.y + Slack);
      EXPECT_GE(fit, 0.6f) << "shrunk past reading";
    }
    // An inactive child ends the walk there, so hidden branches are not measured.
    for (SceneObject* child : object.Children())
      if (child->ActiveInHierarchy()) ExpectTextFits(*child);
  }

  HudLayout* hud = nullptr;
};

TEST_P(HudLayoutTest, NoTwoElementsMeetAllStayOnScreenAndEveryTextFitsItsBox) {
  // The Levels button shows once the level is done; show it now to lay it out with the rest.
  Get<CanvasGroup>("LevelHud/SafeArea/ChooseLevelButton").SetAlpha(1.0f);
  Frames(2);
  const auto placed = hud->VisibleElements();
  std::vector<std::string> names;
  for (const auto& e : placed) names.push_back(e.name);
  // The exact list keeps the loops below from passing on an empty or partial layout; its order
  // matters too.
  EXPECT_EQ(names, (std::vector<std::string>{"Title", "LevelBar", "TaskBanner", "CoinPanel", "EnemyCounter",
                                             "Stick", "LevelsButton"}));
  const ScreenShape s = GetParam();
  for (size_t i = 0; i < placed.size(); ++i) {
    EXPECT_TRUE(Inside(placed[i].rect, s.width, s.height))
        << placed[i].name << " " << Describe(placed[i].rect);
    // Starting at i + 1 meets each pair once: 21 pairs for the seven elements.
    for (size_t j = i + 1; j < placed.size(); ++j)
      EXPECT_FALSE(Overlap(placed[i].rect, placed[j].rect))
          << placed[i].name << " " << Describe(placed[i].rect) << " meets " << placed[j].name << " "
          << Describe(placed[j].rect);
  }
  ExpectTextFits(Find("LevelHud/SafeArea"));
}

TEST_P(HudLayoutTest, AnOpenMenuLiesInsideTheScreen) {
  const ScreenShape s = GetParam();
  for (const char* menu : {"UpgradeMenu", "RadarMenu"}) {
    SCOPED_TRACE(menu);
    SceneObject& panel = Find(std::string("LevelHud/SafeArea/") + menu);
    if (auto* upgrades = panel.GetComponent<UpgradeMenu>()) upgrades->Activate();
    if (auto* radar = panel.GetComponent<RadarMenu>()) radar->Activate();
    Frames(2);
    const auto open = hud->OpenMenus();
    // Exactly one open menu also proves that the panel from the previous round was closed, which
    // is why each round ends by deactivating its own.
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].name, menu);
    EXPECT_TRUE(Inside(open[0].rect, s.width, s.height)) << Describe(open[0].rect);
    ExpectTextFits(panel);
    panel.SetActive(false);
  }
  LevelsMenu* map = world->FindObjectOfType<LevelsMenu>();
  ASSERT_NE(map, nullptr);
  map->Open();
  Frames(2);
  SceneObject& mainPanel = Find("LevelsMap/MainPanel");
  for (SceneObject* child : mainPanel.Children()) {
    const RectTransform* rt = RectTransform::Of(*child);
    if (!rt || !child->ActiveInHierarchy()) continue;
    const auto c = rt->ScreenCorners();
    // Screen corners count y upwards from the bottom, while Inside expects it downwards from the
    // top. On a 720 high screen, corners at y 100 and 700 give a top of 20 and a height of 600.
    const UiRect r{c[0].x, static_cast<float>(s.height) - c[1].y, c[2].x - c[0].x, c[1].y - c[0].y};
    EXPECT_TRUE(Inside(r, s.width, s.height)) << child->Name() << " " << Describe(r);
  }
  ExpectTextFits(mainPanel);
}

// From a phone held upright to an ultra-wide monitor.
INSTANTIATE_TEST_SUITE_P(ScreenShapes, HudLayoutTest,
                         ::testing::Values(ScreenShape{405, 720}, ScreenShape{720, 1280},
                                           ScreenShape{800, 600}, ScreenShape{1280, 720},
                                           ScreenShape{1920, 1080}, ScreenShape{2560, 1080}),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) {
                           // Test names may hold only letters, digits and underscores, hence names
                           // like 405x720.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace skyrend
