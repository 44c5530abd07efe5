/*
 * These tests drive the bar above the helicopter through a whole loaded level instead of calling
 * it directly. The fixture adds a canvas holding the bar's template, and the accessors read back
 * slider, opacity and label texts by object path. A test changes the helicopter or its upgrade
 * model, lets frames or seconds pass, and compares the display. Cargo and level texts are expected
 * at once after an upgrade, while bar and opacity need time to glide.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HelicopterWorld.h"
#include "core/Constants.h"
#include "helicopter/HelicopterHealthBar.h"
#include "helicopter/HelicopterModifiers.h"
#include "platform/camera/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

namespace skyrend::testing {
namespace {

using nlohmann::json;

const glm::vec3 Hover{0, 8, 0};

class HelicopterHealthBarTest : public HelicopterWorld {
 protected:
  // The override points the bar's _player field at "#heli", so the bar reads the same helicopter
  // that the tests change through heli.
  void LoadWithBar(std::vector<json> extra = {}) {
    extra.push_back({{"name", "Hud"},
                     {"components", {{{"type", "Canvas"}}}},
                     {"children",
                      {{{"template", "templates/helicopter/HelicopterHealthBar.template.json"},
                        {"overrides", {{"HelicopterHealthBar", {{"fields", {{"_player", "#heli"}}}}}}}}}}});
    Load(Hover, extra);
  }
  float Bar() const { return Get<Slider>("Hud/HelicopterHealthBar").Value(); }
  float Alpha() const { return Get<CanvasGroup>("Hud/HelicopterHealthBar").Alpha(); }
  std::string CargoText() const { return Get<TextLabel>("Hud/HelicopterHealthBar/Cargo").Text(); }
  std::string LevelText() const { return Get<TextLabel>("Hud/HelicopterHealthBar/Level/Text").Text(); }
};

TEST_F(HelicopterHealthBarTest, TheCargoLineChangesWhenABoxArrivesNotWhenItIsCalledIn) {
  LoadWithBar({Box("Near", {1, 0, 0})});
  Frames(1);
  EXPECT_EQ(heli->Cargo(), 1);
  // The live count is already 1 while the box is in flight, so hold and label differ on purpose
  // until the arrival is announced.
  EXPECT_EQ(CargoText(), "0/5") << "written by the first refresh, before the box came";
  Seconds(1);
  EXPECT_EQ(CargoText(), "1/5");
}

TEST_F(HelicopterHealthBarTest, UpgradesShowAtOnceAndTheBarGlidesToTheNewFraction) {
  LoadWithBar();
  Frames(1);
  EXPECT_EQ(LevelText(), std::to_string(heli->Modifiers()->CurrentLevel()));
  HelicopterModifiers& model = *heli->Modifiers();
  model.SetCargoLevel(1);
  EXPECT_EQ(CargoText(), "0/" + std::to_string(heli->MaxCargo()));
  EXPECT_GT(heli->MaxCargo(), 5);
  model.SetHealthLevel(1);
  EXPECT_EQ(LevelText(), std::to_string(model.CurrentLevel()));
  const float fraction = heli->HP();
  // A larger maximum with unchanged health points must lower the fraction; at exactly 1 the bar
  // would have nowhere to glide and the next checks would prove nothing.
  ASSERT_LT(fraction, 1.0f);
  Frames(2);
  EXPECT_GT(Bar(), fraction) << "gliding, not jumping";
  Seconds(2);
  EXPECT_NEAR(Bar(), fraction, 0.001f);
}

TEST_F(HelicopterHealthBarTest, ItFadesOutWithTheHelicopterAndBackAfterTheRevival) {
  LoadWithBar();
  Seconds(1);
  EXPECT_NEAR(Alpha(), 1.0f, 1e-3f);
  heli->TakeDamage(100);
  Seconds(2);
  EXPECT_NEAR(Bar(), 0.0f, 1e-3f);
  EXPECT_NEAR(Alpha(), 0.0f, 1e-3f);
  heli->Revive();
  Frames(3);
  // Three frames is short enough to catch the fade midway, so an instant jump to either end fails.
  EXPECT_GT(Alpha(), 0.0f);
  EXPECT_LT(Alpha(), 1.0f);
  Seconds(2);
  EXPECT_NEAR(Bar(), 1.0f, 1e-3f);
  EXPECT_NEAR(Alpha(), 1.0f, 1e-3f);
}

TEST_F(HelicopterHealthBarTest, ItSitsAtTheHelicoptersScreenPoint) {
  LoadWithBar();
  Frames(3);
  const SceneObject& bar = Find("Hud/HelicopterHealthBar");
  Camera* camera = Camera::Main(*world);
  ASSERT_NE(camera, nullptr);
  // The anchor is 3.2 units above the helicopter's position, projected after three frames have let
  // camera and bar update.
  glm::vec3 expected = camera->WorldToScreenPoint(heli->Owner().Position() + glm::vec3(0, 3.2f, 0));
  EXPECT_NEAR(bar.Position().x, expected.x, 1.0f);
  EXPECT_NEAR(bar.Position().y, expected.y, 1.0f);
  EXPECT_EQ(bar.Position().z, 0.0f);
}

}  // namespace
}  // namespace skyrend::testing
