#include "platform/camera/ImagePass.h"

#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/render/Material.h"
#include "platform/scene/World.h"

namespace skyrend {
namespace {

// A full-screen pass the way a post-process behaviour does it: with a material it draws, without none.
class PostProcess : public Component, public IImageEffect {
 public:
  std::shared_ptr<Material> material;
  void OnRenderImage(ImagePass& pass) override {
    if (material) pass.Blit(*material);
  }
};

TEST(ImagePassTest, EffectsOnTheCameraRecordTheirPasses) {
  World world;
  auto& o = world.CreateObject("cam");
  auto* camera = o.AddComponent<Camera>();
  auto* effect = o.AddComponent<PostProcess>();

  ImagePass idle(1, 2);
  camera->RunImageEffects(idle);
  EXPECT_FALSE(idle.Written());  // no material: nothing written, the renderer shows the source

  effect->material = std::make_shared<Material>("Hidden/Vignette");
  ImagePass pass(1, 2);
  camera->RunImageEffects(pass);
  ASSERT_EQ(pass.Blits().size(), 1u);
  EXPECT_EQ(pass.Blits()[0].source, 1);
  EXPECT_EQ(pass.Blits()[0].destination, 2);
  EXPECT_EQ(pass.Blits()[0].material, effect->material.get());

  effect->SetEnabled(false);
  ImagePass off(1, 2);
  camera->RunImageEffects(off);
  EXPECT_FALSE(off.Written());
}

}  // namespace
}  // namespace skyrend
