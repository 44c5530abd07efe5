/*
 * Checks how a material keeps named values and how renderers pick, copy and list what they draw.
 * Two renderers share one material until one asks for its own copy, and the last case follows a
 * render system's list as renderers are added, hidden and destroyed.
 */
#include "platform/render/Material.h"

#include <gtest/gtest.h>

#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"

namespace skyrend {
namespace {

TEST(MaterialTest, NamedPropertiesReadBackAndMissingOnesReadAsZero) {
  Material m("Toon", "Helicopter");
  m.SetColor("_Color", {1, 0.5f, 0, 1});
  m.SetFloat("_Radius", 4.0f);
  m.SetInt("_CircleActive", 1);
  m.SetVector("_Wind", {1, 2, 3, 4});
  m.SetTexture("_MainTex", "textures/line.png");
  m.SetMainTextureOffset({0.25f, 0});
  EXPECT_EQ(m.GetColor("_Color"), Color(1, 0.5f, 0, 1));
  EXPECT_EQ(m.GetFloat("_Radius"), 4.0f);
  EXPECT_EQ(m.GetInt("_CircleActive"), 1);
  EXPECT_EQ(m.GetFloat("_CircleActive"), 1.0f);  // numbers read as each other
  EXPECT_EQ(m.GetVector("_Color"), glm::vec4(1, 0.5f, 0, 1));
  EXPECT_EQ(m.GetColor("_Wind"), Color(1, 2, 3, 4));
  EXPECT_EQ(m.GetTexture("_MainTex"), "textures/line.png");
  EXPECT_EQ(m.MainTextureOffset(), glm::vec2(0.25f, 0));
  EXPECT_EQ(m.GetTextureScale("_MainTex"), glm::vec2(1, 1));

  EXPECT_FALSE(m.HasProperty("_Offset"));
  EXPECT_EQ(m.GetFloat("_Offset"), 0.0f);
  EXPECT_EQ(m.GetColor("_ColorDim"), Color(0, 0, 0, 0));
  EXPECT_EQ(m.GetFloat("_Color"), 0.0f);  // a colour is not a number
  EXPECT_EQ(m.GetTexture("_Radius"), "");
  // The five are _Color, _Radius, _CircleActive, _Wind and _MainTex. The texture offset adds no
  // entry of its own, and neither do the reads of missing names above.
  ASSERT_EQ(m.Properties().size(), 5u);
  EXPECT_EQ(m.Properties()[0].name, "_Color");  // in the order first set

  // Setting a name again replaces its value, so the version rises while the count stays at five.
  auto before = m.Version();
  m.SetFloat("_Radius", 5.0f);
  EXPECT_GT(m.Version(), before);
  EXPECT_EQ(m.Properties().size(), 5u);
}

TEST(MaterialTest, RendererInstanceIsItsOwnCopy) {
  World world;
  auto shared = std::make_shared<Material>("Toon", "Monster");
  shared->SetColor("_Color", {0, 1, 0, 1});
  auto& a = world.CreateObject("a");
  auto& b = world.CreateObject("b");
  auto* ra = a.AddComponent<MeshRenderer>();
  auto* rb = b.AddComponent<MeshRenderer>();
  ra->SetSharedMaterial(shared);
  rb->SetSharedMaterial(shared);
  EXPECT_EQ(ra->DrawnMaterial(), shared.get());

  // The first call copies the shared material and later calls hand back that same copy, so writing
  // to it leaves the shared green, and with it rb, unchanged.
  Material& own = ra->MaterialInstance();
  own.SetColor("_Color", {0, 0, 0, 1});  // tint one monster dark
  EXPECT_EQ(&own, &ra->MaterialInstance());
  EXPECT_EQ(own.Name(), "Monster (Instance)");
  EXPECT_EQ(ra->DrawnMaterial(), &own);
  EXPECT_EQ(shared->GetColor("_Color"), Color(0, 1, 0, 1));
  EXPECT_EQ(rb->DrawnMaterial()->GetColor("_Color"), Color(0, 1, 0, 1));

  auto upgraded = std::make_shared<Material>("Toon", "Upgrade");
  ra->SetSharedMaterial(upgraded);  // a new material replaces the instance
  EXPECT_FALSE(ra->HasMaterialInstance());
  EXPECT_EQ(ra->DrawnMaterial(), upgraded.get());

  auto* bare = world.CreateObject("bare").AddComponent<MeshRenderer>();
  EXPECT_EQ(bare->DrawnMaterial(), nullptr);
  bare->MaterialInstance().SetFloat("_Radius", 1);  // a default material to start from
  EXPECT_EQ(bare->DrawnMaterial()->ShaderName(), "Standard");
}

TEST(MaterialTest, MeshRendererBoundsAndTheRenderSystemsLists) {
  World world;
  // Added before the render system exists and given no mesh filter, so it covers both the pickup
  // of existing renderers and, further down, empty bounds.
  auto* early = world.CreateObject("early").AddComponent<MeshRenderer>();
  auto& render = world.AddSystem<RenderSystem>();
  EXPECT_EQ(render.Renderers().size(), 1u);  // picked up when the system is made
  auto& o = world.CreateObject("box");
  o.AddComponent<MeshFilter>()->SetSharedMesh(MeshPrimitives::Box({2, 2, 2}));
  auto* r = o.AddComponent<MeshRenderer>();
  o.SetPosition({10, 0, 0});
  o.SetLocalScale({1, 3, 1});
  // The box reaches 1 to each side of its centre. Scaling y by 3 makes that 3, and the move to x =
  // 10 gives 9 to 11 in x.
  RenderBounds b = r->WorldBounds();
  EXPECT_EQ(b.min, glm::vec3(9, -3, -1));
  EXPECT_EQ(b.max, glm::vec3(11, 3, 1));
  EXPECT_TRUE(early->WorldBounds().empty);
  EXPECT_EQ(render.Renderers().size(), 2u);
  r->SetEnabled(false);  // hidden renderers stay listed; the renderer checks
  EXPECT_EQ(render.Renderers().size(), 2u);
  // Destroying the object, unlike disabling its renderer, takes it off the list and leaves the
  // early one.
  world.DestroyNow(o);
  EXPECT_EQ(render.Renderers().size(), 1u);
}

}  // namespace
}  // namespace skyrend
