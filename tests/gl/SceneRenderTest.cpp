// The renderer draws what the rendering data says: checked on pixel values of small scenes drawn with the
// real renderer.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/camera/Camera.h"
#include "platform/camera/ImagePass.h"
#include "platform/math/MathUtil.h"
#include "platform/render/GroundProjector.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/ParticleEffect.h"

namespace skyrend {
namespace {

using SceneRenderTest = RenderFixture;

// As bytes, 0.9 is about 230, 0.8 is 204 and 0.1 is about 26, which leaves the thresholds below
// some room for shading.
const Color Red{0.9f, 0.1f, 0.1f, 1};
const Color Blue{0.1f, 0.1f, 0.8f, 1};
const Color Green{0.1f, 0.8f, 0.1f, 1};

TEST_F(SceneRenderTest, FacesTheSunReachesShowTheLitColourAndFacesTurnedAwayTheDim) {
  TopCamera(30.0f);
  // A box seen from above shows its top face; tilting it shows a side turned from the sun instead.
  MeshObject("Top", MeshPrimitives::Box(glm::vec3(6, 1, 6)), TwoTone(Red, Blue), {-6, 0, 0});
  // The sun stands at -x: a face looking at +x is in shadow, and the camera sees it once the slab is
  // turned so that face points up and away from the sun.
  SceneObject& side =
      MeshObject("Side", MeshPrimitives::Box(glm::vec3(6, 1, 6)), TwoTone(Red, Blue), {6, 0, 0});
  // Positive x turns the face from the sun and positive y keeps it in the camera's sight: from the
  // slab's centre to the camera is (-6, 30, 0), whose dot product with this normal is about 3.5,
  // above zero.
  const glm::vec3 away = glm::normalize(glm::vec3(0.9f, 0.3f, 0.4f));
  // The cross product is perpendicular to `away`, so the rotation can take `away` as its up
  // direction unchanged, and the slab's top face ends up looking along it.
  side.SetRotation(MathUtil::LookRotation(glm::cross(away, glm::vec3(0, 0, 1)), away));
  Draw();
  const Rgb lit = AtWorld({-6, 0.5f, 0});
  EXPECT_GT(lit.r, 200);
  EXPECT_LT(lit.b, 60);
  // Half the slab's thickness of 1 along the normal is the middle of the turned face.
  const Rgb dim = AtWorld(glm::vec3(6, 0, 0) + away * 0.5f);
  EXPECT_GT(dim.b, 150) << dim.r << " " << dim.g << " " << dim.b;
  EXPECT_LT(dim.r, 60);
}

TEST_F(SceneRenderTest, TwoHundredMonstersOfAKindAreOneBatchEachInItsOwnColour) {
  TopCamera(60.0f);
  // One mesh shared by all, while the loop makes a new material for each monster, so a batch
  // cannot depend on them sharing a material object.
  const auto mesh = MeshPrimitives::Capsule(0.5f, 2.0f, 8, 4);
  for (int i = 0; i < 200; ++i) {
    // Twenty columns by ten rows, 4 apart and centred on the origin: x runs from -38 to 38 and z
    // from -18 to 18.
    const float x = static_cast<float>(i % 20) * 4.0f - 38.0f, z = static_cast<float>(i / 20) * 4.0f - 18.0f;
    MeshObject("Monster", mesh, TwoTone(i % 2 ? Red : Green, i % 2 ? Red : Green), {x, 0, z});
  }
  const gl::RenderStats stats = Draw();
  EXPECT_EQ(stats.instances, 200);
  // Sky, the shadow casters, the monsters and the frame's copy to the window: far fewer than 200.
  EXPECT_LE(stats.drawCalls, 6);
  // The first two monsters of the first row: i = 0 is green and i = 1, 4 units to the right, is
  // red.
  const Rgb even = AtWorld({-38, 1, -18}), odd = AtWorld({-34, 1, -18});
  EXPECT_GT(even.g, even.r + 80);
  EXPECT_GT(odd.r, odd.g + 80);
}

TEST_F(SceneRenderTest, AParticleBurstShowsItsParticlesUntilTheyDie) {
  TopCamera(20.0f);
  SceneObject& o = _world->CreateObject("Burst");
  ParticleEffect& fx = *o.AddComponent<ParticleEffect>();
  auto& s = fx.EditSettings();
  s.looping = false;
  s.duration = 1;
  // No steady emission and no looping leave the burst of 150 at time zero as the only source, so
  // the count must fall to zero once those have died.
  s.emissionRate = 0;
  s.bursts = {{0.0f, 150}};
  s.startLifetime = 0.5f;
  s.startSpeed = 4;
  s.startSize = 1.2f;
  // Size and colour stay the same over a particle's life, so the pixel count does not depend on
  // how old the particles are.
  s.endSize = 1.2f;
  s.startColor = s.endColor = {1, 0.8f, 0.1f, 1};
  s.shape = ParticleEffect::Shape::Sphere;
  s.simulationSpace = ParticleEffect::SimulationSpace::World;
  fx.Play();
  // Six frames are 0.1 seconds, well inside the lifetime of 0.5; the 60 further frames below bring
  // it to 1.1, past both the lifetime and the duration.
  Step(6);
  ASSERT_GT(fx.ParticleCount(), 0);
  const gl::RenderStats stats = Draw();
  EXPECT_EQ(stats.particles, fx.ParticleCount());
  auto flame = [](const Rgb& p) { return p.r > 150 && p.g > 100 && p.b < 90; };
  EXPECT_GT(Count(Width / 2 - 60, Height / 2 - 60, Width / 2 + 60, Height / 2 + 60, flame), 300);
  Step(60);
  EXPECT_EQ(fx.ParticleCount(), 0);
  // Count reads the last frame drawn, so without this Draw it would still find the old flames.
  Draw();
  EXPECT_EQ(Count(0, 0, Width, Height, flame), 0);
}

TEST_F(SceneRenderTest, TheGroundProjectorDrawsAShadowAndATargetingCircleOfItsRadius) {
  TopCamera(20.0f);
  MeshObject("Ground", MeshPrimitives::Plane({40, 40}), TwoTone({0.6f, 0.6f, 0.6f, 1}, {0.6f, 0.6f, 0.6f, 1}),
             {0, 0, 0});
  SceneObject& heli = _world->CreateObject("Shadow");
  heli.SetPosition({0, 6, 0});
  heli.SetRotation(MathUtil::LookRotation({0, -1, 0}, {0, 0, 1}));
  GroundProjector& projector = *heli.AddComponent<GroundProjector>();
  projector.SetOrthographicSize(6);
  // The ground lies 6 units below the projector, inside this range.
  projector.SetClipRange(0.1f, 20);
  auto material = std::make_shared<Material>("Projector");
  material->SetColor("_Color", {0, 0, 0, 0.7f});
  material->SetFloat("_Radius", 4);
  material->SetInt("_CircleActive", 1);
  projector.SetSharedMaterial(material);
  projector.SetEnabled(false);
  Draw();
  // Baselines at the very points compared later, taken with the projector off, so that uneven
  // lighting of the ground cannot pass for shadow or circle.
  const Rgb base0 = AtWorld({0, 0, 0}), base4 = AtWorld({4, 0, 0}), base5 = AtWorld({5, 0, 0});
  projector.SetEnabled(true);
  Draw();
  EXPECT_LT(AtWorld({0, 0, 0}).r, base0.r - 60) << "the shadow darkens the ground under the projector";
  const Rgb ring = AtWorld({4, 0, 0});
  EXPECT_GT(ring.r, base4.r + 40) << "the circle is drawn at its radius";
  // A wider radius moves the circle out; switched off, it is gone and the ground shows as before.
  material->SetFloat("_Radius", 5);
  // The projector holds this same material object, so the new radius reaches the next Draw without
  // setting it again.
  Draw();
  EXPECT_LT(AtWorld({4, 0, 0}).r, ring.r - 30);
  EXPECT_GT(AtWorld({5, 0, 0}).r, base5.r + 40);
  material->SetInt("_CircleActive", 0);
  Draw();
  // The projector is still on here, so this also requires that the shadow itself leaves the ground
  // 5 units out unchanged.
  EXPECT_NEAR(AtWorld({5, 0, 0}).r, base5.r, 3);
}

TEST_F(SceneRenderTest, TheGroundProjectorPaintsNothingOfTheLayersItIgnores) {
  TopCamera(20.0f);
  const Color grey{0.6f, 0.6f, 0.6f, 1};
  MeshObject("Ground", MeshPrimitives::Plane({40, 40}), TwoTone(grey, grey), {0, 0, 0});
  // A flat block under the shadow on layer 9, another on layer 3, both as grey as the ground.
  MeshObject("Ignored", MeshPrimitives::Box({2, 0.4f, 2}), TwoTone(grey, grey), {-1.5f, 0.2f, 0}).SetLayer(9);
  MeshObject("Painted", MeshPrimitives::Box({2, 0.4f, 2}), TwoTone(grey, grey), {1.5f, 0.2f, 0}).SetLayer(3);
  SceneObject& heli = _world->CreateObject("Shadow");
  heli.SetPosition({0, 6, 0});
  heli.SetRotation(MathUtil::LookRotation({0, -1, 0}, {0, 0, 1}));
  GroundProjector& projector = *heli.AddComponent<GroundProjector>();
  projector.SetOrthographicSize(6);
  projector.SetClipRange(0.1f, 20);
  auto material = std::make_shared<Material>("Projector");
  material->SetColor("_Color", {0, 0, 0, 0.7f});
  projector.SetSharedMaterial(material);
  projector.SetEnabled(false);
  Draw();
  // Both points are seen from above, one on the ignored block's top at 0.4 and one on bare ground
  // past the blocks' edge at z = 1. The first also serves as baseline for the painted block, which
  // has the same grey and mirrors it across x = 0.
  const int plain = AtWorld({-1.5f, 0.4f, 0.3f}).r, plainGround = AtWorld({0, 0, 2.2f}).r;
  projector.SetEnabled(true);
  struct Case {
    unsigned ignore;
    bool ignoredShaded, groundShaded;  // the ground is on layer 0
  };
  // Bit n of the mask ignores layer n. The cases cover an empty mask, the block's own bit, that
  // bit beside the highest one, that bit with the ground's bit 0, and the neighbouring bit 8,
  // which must not affect layer 9.
  const Case cases[] = {{0u, true, true},
                        {1u << 9, false, true},
                        {(1u << 9) | (1u << 31), false, true},
                        {(1u << 9) | 1u, false, false},
                        {1u << 8, true, true}};
  for (const Case& c : cases) {
    projector.SetIgnoreLayers(c.ignore);
    Draw();
    const int ignored = AtWorld({-1.5f, 0.4f, 0.3f}).r, painted = AtWorld({1.5f, 0.4f, 0.3f}).r;
    const int ground = AtWorld({0, 0, 2.2f}).r;
    // No mask here holds bit 3, so this block must darken in each case; it proves that the shadow
    // is still drawn when the others stay plain.
    EXPECT_LT(painted, plain - 60) << "mask " << c.ignore;
    if (c.groundShaded)
      EXPECT_LT(ground, plainGround - 40) << "mask " << c.ignore;
    else
      EXPECT_NEAR(ground, plainGround, 3) << "mask " << c.ignore;
    if (c.ignoredShaded)
      EXPECT_LT(ignored, plain - 60) << "mask " << c.ignore;
    else
      EXPECT_NEAR(ignored, plain, 3) << "mask " << c.ignore;
  }
}

TEST_F(SceneRenderTest, TheCloudCoverHidesTheWorldBeyondItsOffsetAndOpensAClearDisc) {
  TopCamera(60.0f);
  MeshObject("Ground", MeshPrimitives::Plane({200, 200}), TwoTone(Green, Green), {0, 0, 0});
  auto clouds = TwoTone({1, 1, 1, 1}, {0.85f, 0.88f, 0.95f, 1}, "Clouds");
  // The disc has to be narrower than 40 for the sample at x = 40 to be covered, and wider than
  // that point for the later one to be open.
  clouds->SetFloat("_Offset", 15);
  MeshObject("Clouds", MeshPrimitives::Plane({200, 200}), clouds, {0, 8, 0});
  Draw();
  const Rgb centre = AtWorld({0, 0, 0});
  EXPECT_GT(centre.g, centre.r + 80) << "the ground shows inside the disc";
  const Rgb beyond = AtWorld({40, 8, 0});
  EXPECT_GT(beyond.r, 180) << "clouds cover the world beyond the offset";
  EXPECT_GT(beyond.b, 180);
  // Opening the cover further shows the ground there too.
  clouds->SetFloat("_Offset", 60);
  Draw();
  // Now the ground is sampled, not the cover: the line from the camera at height 60 crosses the
  // cover's height of 8 at x of about 34.7, inside the offset of 60.
  const Rgb opened = AtWorld({40, 0, 0});
  EXPECT_GT(opened.g, opened.r + 80);
}

TEST_F(SceneRenderTest, LinesAreDrawnAsRibbonsInTheirColours) {
  TopCamera(20.0f);
  SceneObject& o = _world->CreateObject("Laser");
  LineRenderer& line = *o.AddComponent<LineRenderer>();
  const glm::vec3 points[] = {{-8, 0, 0}, {8, 0, 0}};
  line.SetPositions(points);
  line.SetWidths(1.5f, 1.5f);
  line.SetColors({1, 0, 0, 1}, {0, 0, 1, 1});
  Draw();
  // Each sample lies 1 unit in from an end of a ribbon 16 long, where the colour is still mostly
  // that end's own; the limits of 150 and 80 allow for a little blending.
  const Rgb start = AtWorld({-7, 0, 0}), end = AtWorld({7, 0, 0});
  EXPECT_GT(start.r, 150);
  EXPECT_LT(start.b, 80);
  EXPECT_GT(end.b, 150);
  EXPECT_LT(end.r, 80);
}

// Turns the frame grey with the camera's material, as a death effect would.
class GreyPass final : public Component, public IImageEffect {
 public:
  const char* TypeName() const override { return "GreyPass"; }
  // Draws through `material`, which must therefore not be null when the camera renders.
  void OnRenderImage(ImagePass& pass) override { pass.Blit(*material); }
  std::shared_ptr<Material> material = std::make_shared<Material>("Grayscale");
};

TEST_F(SceneRenderTest, AFullScreenMaterialPassOnTheCameraChangesTheWholeFrame) {
  Camera& camera = TopCamera(20.0f);
  MeshObject("Ground", MeshPrimitives::Plane({100, 100}), TwoTone(Red, Red), {0, 0, 0});
  Draw();
  // The frame has to be clearly red first, or equal channels afterwards would prove nothing.
  const Rgb before = At(Width / 2.0f, Height / 2.0f);
  EXPECT_GT(before.r, before.g + 100);
  // Adding the component to the camera's own object is all the setup there is; the next Draw must
  // pick the effect up from there.
  GreyPass& grey = *camera.Owner().AddComponent<GreyPass>();
  grey.material->SetFloat("_Amount", 1);
  Draw();
  const Rgb after = At(Width / 2.0f, Height / 2.0f);
  // Grey means equal channels: red and green within 3 of each other, and green and blue likewise,
  // so red and blue differ by at most 6.
  EXPECT_NEAR(after.r, after.g, 3);
  EXPECT_NEAR(after.g, after.b, 3);
}

}  // namespace
}  // namespace skyrend
