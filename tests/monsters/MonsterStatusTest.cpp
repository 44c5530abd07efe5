#include <gtest/gtest.h>

#include <cmath>

#include "MonsterWorld.h"
#include "monsters/EmptyInput.h"
#include "monsters/Monster.h"
#include "monsters/MonsterHealthBar.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/OffScreenIndicatorTarget.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

namespace skyrend::testing {
namespace {

using nlohmann::json;
using W = MonsterWorld;

// Wraps UI objects in the canvas they are placed under. The children are passed as a JSON array
// and moved in.
json Canvas(json children) {
  return {{"name", "Canvas"},
          {"components", {{{"type", "Canvas"}}, {{"type", "RectTransform"}}}},
          {"children", std::move(children)}};
}

// The shipped boss far from the stand-in, with the shipped health bar on a canvas.
class HealthBarTest : public ::testing::Test {
 protected:
  // The bar knows no monster until Initialize is called, so that comes last, once the scene is
  // loaded and both have been looked up. The pointers refer to components owned by the world in w.
  HealthBarTest() {
    w.Load(W::SceneOf(
        {W::Ground(), W::Helicopter({80, 6, 80}, 0), W::Place("Boss", "Boss", {0, 0, 0}),
         Canvas({{{"template", "templates/monsters/MonsterHealthBar.template.json"}, {"name", "Bar"}}})}));
    bar = &w.Get<MonsterHealthBar>("Bar");
    monster = &w.Get<Monster>("Boss");
    slider = &w.Get<Slider>("Bar");
    group = &w.Get<CanvasGroup>("Bar");
    bar->Initialize(*monster);
  }
  W w;
  MonsterHealthBar* bar;
  Monster* monster;
  Slider* slider;
  CanvasGroup* group;
};

// No frame is run after Initialize, so the labels must have been written by that call itself.
TEST_F(HealthBarTest, LabelsShowTheLevelAndTheBoxesOnce) {
  EXPECT_EQ(w.Object("Bar").FindChild("Level")->GetComponent<TextLabel>()->Text(), "5");
  EXPECT_EQ(w.Object("Bar").FindChild("Resources")->GetComponent<TextLabel>()->Text(), "10");
}

// Each frame closes the same share of the remaining gap, so after n frames keep to the power n of
// it is left. With frames of a sixtieth of a second keep is 11/12, and after 30 frames about 7
// percent of the gap remains.
TEST_F(HealthBarTest, TheSliderAndTheFadeEaseAtFivePerSecond) {
  const float keep = 1.0f - 5.0f * W::FrameTime;  // the share of the gap left after one frame
  w.Frames(3);
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);

  monster->TakeDamage(10, DamageSource::Player);  // 40 -> 30: a quarter gone
  for (int n = 1; n <= 30; ++n) {
    w.Frames(1);
    // The target is 30/40 = 0.75 and the gap at the start is 0.25. ASSERT stops at the first wrong
    // frame instead of repeating the failure thirty times.
    ASSERT_NEAR(slider->Value(), 0.75f + 0.25f * std::pow(keep, n), 1e-4f) << n;
    // Losing health without dying must not start the fade.
    ASSERT_FLOAT_EQ(group->Alpha(), 1.0f);
  }

  monster->TakeDamage(30, DamageSource::Player);
  // The slider has not quite reached 0.75 yet, so the way down to zero starts from where it really
  // is. The fade starts from a full 1.
  const float from = slider->Value();
  for (int n = 1; n <= 30; ++n) {
    w.Frames(1);
    ASSERT_NEAR(slider->Value(), from * std::pow(keep, n), 1e-4f) << n;
    ASSERT_NEAR(group->Alpha(), std::pow(keep, n), 1e-4f) << n;
  }

  monster->Revive();
  // Both values are read before the frame runs, because revival must ease back from the current
  // state and not jump to full.
  const float alpha = group->Alpha();
  const float value = slider->Value();
  w.Frames(1);
  EXPECT_NEAR(group->Alpha(), alpha + (1 - alpha) * (1 - keep), 1e-4f);
  EXPECT_NEAR(slider->Value(), value + (1 - value) * (1 - keep), 1e-4f);
  w.Seconds(3);
  EXPECT_NEAR(slider->Value(), 1.0f, 1e-3f);
  EXPECT_NEAR(group->Alpha(), 1.0f, 1e-3f);
}

TEST(EmptyInputTest, GivesTheIndicatorABrightOpaqueColourThatDiffersBySeed) {
  const json scene =
      W::SceneOf({{{"name", "Target"},
                   {"components", {{{"type", "OffScreenIndicatorTarget"}}, {{"type", "EmptyInput"}}}}},
                  {{"name", "Plain"}, {"components", {{{"type", "EmptyInput"}}}}}});
  std::vector<Color> colours;
  // A world for each seed, since the colour is drawn while its scene is being set up.
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    W w(seed);
    w.Load(scene);
    const Color c = w.Get<OffScreenIndicatorTarget>("Target").TargetColor();
    // The largest and smallest channel give value and saturation as in HSV: value is the largest,
    // and saturation is their difference divided by it. The small allowance absorbs rounding in
    // the conversion.
    const float hi = std::max({c.r, c.g, c.b});
    const float lo = std::min({c.r, c.g, c.b});
    EXPECT_GE(hi, 0.8f - 1e-4f) << seed;              // value
    EXPECT_GE((hi - lo) / hi, 0.8f - 1e-4f) << seed;  // saturation
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    colours.push_back(c);
    // This object has no indicator target beside it, so the component must also work without one.
    EmptyInput& input = w.Get<EmptyInput>("Plain");
    EXPECT_EQ(input.Direction(), glm::vec2(0));
    w.Seconds(0.5f);
    EXPECT_EQ(input.Direction(), glm::vec2(0));
  }
  // Five colours are compared with the first. One may happen to match it, which is why four are
  // enough.
  int distinct = 0;
  for (size_t i = 1; i < colours.size(); ++i)
    distinct += colours[i].r != colours[0].r || colours[i].g != colours[0].g || colours[i].b != colours[0].b;
  EXPECT_GE(distinct, 4);  // the hue is drawn, not fixed
}

TEST(BoatAnimationTest, SinksAtOnceOnDeathAndComesBackAfloatOnRevival) {
  W w;
  w.Load(
      W::SceneOf({W::Ground(), W::Water({6, 0.01f, 6}, {30, 1, 30}), W::Helicopter({80, 6, 80}, 0),
                  W::SpawnerTimers(nlohmann::json::array({"#Spawner"})),
                  W::Spawner("Spawner", {6, 0.01f, 6}, 0, 10, "boat", W::Place("Boat", "boat", {0, 0, 0}))}));
  Monster& boat = w.Get<Monster>("boat");
  Rigidbody& body = w.Get<Rigidbody>("boat");
  Animator& animator = w.Get<Animator>("boat");
  w.Seconds(1.5f);  // sailing its circle
  const float afloat = boat.Owner().Position().y;
  boat.TakeDamage(100, DamageSource::Player);
  EXPECT_TRUE(body.IsKinematic());
  EXPECT_FALSE(body.UseGravity());
  EXPECT_FALSE(animator.Machine().GetBool("Alive"));
  // Well before the death clip hides the body, the boat is already going down, but not all the way.
  w.Seconds(1);
  const float sunk = afloat - boat.Owner().Position().y;
  EXPECT_GT(sunk, 0.1f);
  EXPECT_LT(sunk, 1.0f);
  // Once the death clip hides the body it goes a metre and a half below where it then was; the two
  // sinks overlap, so it ends deeper than either alone but not their sum.
  w.Seconds(6);
  const float deepest = afloat - boat.Owner().Position().y;
  EXPECT_GT(deepest, 1.5f + 0.1f);
  EXPECT_LE(deepest, 2.5f + 0.01f);

  while (!boat.IsAlive() && w.Time() < 20) w.Frames(1);
  ASSERT_TRUE(boat.IsAlive());
  EXPECT_TRUE(animator.Machine().GetBool("Alive"));
  EXPECT_FALSE(body.IsKinematic());
  EXPECT_TRUE(body.UseGravity());
  EXPECT_LT(glm::distance(boat.Owner().Position(), glm::vec3(6, 0.01f, 6)), 0.05f);
  w.Seconds(2);
  EXPECT_NEAR(boat.Owner().Position().y, afloat, 0.1f);  // it floats again rather than sinking on
  EXPECT_GT(glm::distance(boat.Owner().Position(), glm::vec3(6, 0.01f, 6)), 0.5f);  // and sails
}

}  // namespace
}  // namespace skyrend::testing
