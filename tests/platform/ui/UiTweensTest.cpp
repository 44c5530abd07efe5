/*
 * Starts four one-second linear tweens on components of one object, checks their values halfway
 * through, then destroys one component and counts the tweens left.
 */
#include <gtest/gtest.h>

#include "platform/render/MaterialTweens.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace skyrend {
namespace {

TEST(UiTweensTest, RectGroupImageAndMaterialTargetsStepAndDieWithTheirComponent) {
  World w;
  auto& panel = w.CreateObject("panel");
  auto* rect = panel.AddComponent<RectTransform>();
  auto* group = panel.AddComponent<CanvasGroup>();
  auto* image = panel.AddComponent<Image>();
  auto* renderer = panel.AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(std::make_shared<Material>());
  // Linear easing makes the halfway values plain: after 0.5 s of 1 s, x has gone from 0 to 50 and
  // alpha from 1 to 0.5.
  UiTweens::AnchorPos(*rect, {100, 0}, 1.0f).SetEase(Ease::Linear);
  UiTweens::Fade(*group, 0.0f, 1.0f).SetEase(Ease::Linear);
  UiTweens::ColorTo(*image, Color(1, 0, 0, 1), 1.0f).SetEase(Ease::Linear);
  MaterialTweens::RendererFloat(*renderer, "_Radius", 8.0f, 1.0f).SetEase(Ease::Linear);
  w.Frame(0.5f);
  EXPECT_NEAR(rect->AnchoredPosition().x, 50.0f, 1e-3f);
  EXPECT_NEAR(group->Alpha(), 0.5f, 1e-4f);
  EXPECT_NEAR(image->GetColor().g, 0.5f, 1e-4f);
  EXPECT_NEAR(renderer->MaterialInstance().GetFloat("_Radius"), 4.0f, 1e-4f);
  EXPECT_EQ(renderer->SharedMaterial()->GetFloat("_Radius"), 0.0f);  // the shared one is untouched
  w.Destroy(group);
  w.Frame(0.1f);
  // At 0.6 s no tween has run its full second, so four become three only because the group's own
  // tween went with it.
  EXPECT_EQ(w.Tweens().ActiveCount(), 3);
}

}  // namespace
}  // namespace skyrend
