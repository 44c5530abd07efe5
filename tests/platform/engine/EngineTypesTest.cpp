/*
 * Loads scenes through the content pipeline and checks that engine components end up holding what
 * the files say, and that wrong files are refused with the expected problem lines. The fixture
 * registers the types, installs the systems in a world and builds a Content over both; tests then
 * load a scene, fetch components by object path and compare their getters. A derived fixture swaps
 * the folder on disk for in-memory files to provoke failures one value at a time. The last test
 * stands apart and validates the shipped content against the game's own registry.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerAsset.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraFollowOffset.h"
#include "platform/camera/CameraSystem.h"
#include "platform/camera/CameraTargetGroup.h"
#include "platform/camera/ConstraintSystem.h"
#include "platform/camera/PositionConstraint.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/content/Content.h"
#include "platform/content/ContentTypes.h"
#include "platform/content/MaterialAsset.h"
#include "platform/content/ShippedTypes.h"
#include "platform/content/TypeRegistry.h"
#include "platform/content/ValidateContent.h"
#include "platform/engine/EngineSystems.h"
#include "platform/engine/EngineTypes.h"
#include "platform/math/MathUtil.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshArea.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/GroundProjector.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffScreenIndicatorTarget.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/TemplatePool.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"

namespace skyrend::testing {
namespace {

using nlohmann::json;

// Counts the "Step" events of the walk clip.
class StepCounter : public Behaviour {
 public:
  SKYREND_COMPONENT_NAME(StepCounter)
  StepCounter() {
    // Exposed under a name because a clip event carries a function name, not a pointer. The lambda
    // captures this, so the operation raises the counter of this very component.
    ExposeOperation("Step", [this] { ++steps; });
  }
  int steps = 0;
};

// The two parts are joined as adjacent string literals at compile time, so SKYREND_SOURCE_DIR has
// to be defined as a quoted literal.
const char* FixtureRoot() {
  return SKYREND_SOURCE_DIR "/tests/fixtures/engine_types";
}

// Compares axis by axis with a tolerance, since some of the vectors checked are computed (bounds,
// anchored positions) and may carry rounding. A failure is reported at a line in this helper
// rather than at the caller's, so look at the values to tell which check it was.
void ExpectVec(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}
void ExpectVec(const glm::vec2& actual, const glm::vec2& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}
// The tolerance is about a quarter of one 8-bit color step (1/255 is roughly 0.0039), so rounding
// passes but a channel that is off by one step fails.
void ExpectColor(const Color& actual, const Color& expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-3f);
  EXPECT_NEAR(actual.g, expected.g, 1e-3f);
  EXPECT_NEAR(actual.b, expected.b, 1e-3f);
  EXPECT_NEAR(actual.a, expected.a, 1e-3f);
}

// A newline ends each problem, the last one included. One problem therefore compares equal to its
// text plus a newline, and no problems give an empty string, which the tests rely on.
std::string Lines(const ContentProblems& problems) {
  std::string out;
  for (const auto& p : problems.Items()) out += p.ToString() + "\n";
  return out;
}

class EngineTypesTest : public ::testing::Test {
 protected:
  // The root is a parameter so that a derived fixture can choose another folder. Its default
  // argument also makes this the default constructor that TEST_F needs.
  explicit EngineTypesTest(std::string root = FixtureRoot()) {
    RegisterEngineTypes(types);
    types.AddComponent<StepCounter>();
    // Tests depend on this name and number: the projector's mask is expected to hold bit 8, and
    // the message for an unknown layer lists Monster among the known ones.
    types.Layers().Define(8, "Monster");
    InstallEngineSystems(world);
    // Built here rather than in an initializer list, so that the types are registered and the
    // systems installed before Content is handed the registry and the world.
    content = std::make_unique<Content>(world, types, std::move(root));
  }

  // Gives the loaded scene, or records the problem lines and throws. The throw is needed because
  // there is no scene to return a reference to, and ASSERT macros work only in functions returning
  // void. GoogleTest reports the exception as a failure of the calling test.
  Scene& Load(const std::string& path) {
    auto op = content->Scenes().LoadSceneNow(path);
    if (!op.GetScene()) {
      ADD_FAILURE() << "scene did not load:\n" << Lines(op.Problems());
      throw std::runtime_error("scene did not load");
    }
    // Every authored value was acceptable to its component: nothing complained while waking.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    return *op.GetScene();
  }

  // "Root/Child/..." in the scene.
  static SceneObject& At(const Scene& scene, const std::string& path) {
    // Without a slash, find gives npos and substr takes the whole path, so "Canvas" is its own
    // root. "Character/Armature/Hips" gives the root "Character".
    const std::string root = path.substr(0, path.find('/'));
    for (SceneObject* o : scene.RootObjects())
      if (o->Name() == root) {
        // Equal lengths mean that the path names just the root. Otherwise the +1 skips the slash,
        // and FindChild gets the rest, such as "Armature/Hips".
        SceneObject* found = root.size() == path.size() ? o : o->FindChild(path.substr(root.size() + 1));
        // A miss does not end the search, because another root object of the same name may hold
        // the child. The throw below is reached once all the roots have been tried.
        if (found) return *found;
      }
    throw std::runtime_error("no object " + path);
  }
  template <class T>
  static T& Get(const Scene& scene, const std::string& path) {
    // A missing component ends in an exception instead of a null pointer, so tests can bind the
    // result to a reference without a check of their own.
    T* c = At(scene, path).GetComponent<T>();
    if (!c) throw std::runtime_error("no component on " + path);
    return *c;
  }

  // The order of these members matters, as they are destroyed from the bottom up: the log capture
  // is there before the world is built and until after it is gone, and the registry and the world
  // both outlive the Content that was given them.
  LogCapture log;
  TypeRegistry types;
  World world;
  std::unique_ptr<Content> content;  // goes before the world
};

TEST_F(EngineTypesTest, PhysicsComponentsTakeTheirAuthoredValues) {
  Scene& scene = Load("scenes/AllComponents.scene.json");

  auto& box = Get<BoxCollider>(scene, "Physics/Crate");
  ExpectVec(box.Center(), {0, 0.5f, 0});
  ExpectVec(box.Size(), {2, 1, 3});
  EXPECT_TRUE(box.IsTrigger());
  // The physics world got the authored shape when the collider was enabled.
  ExpectVec(box.Bounds().min, {9, 0, -1.5f});
  // Center (0, 0.5, 0) and size (2, 1, 3) reach 1, 0.5 and 1.5 to either side of the center. The
  // expected bounds thus fit an unscaled crate at x = 10: x from 9 to 11, y from 0 to 1, z from
  // -1.5 to 1.5.
  ExpectVec(box.Bounds().max, {11, 1, 1.5f});

  auto& body = Get<Rigidbody>(scene, "Physics/Crate");
  EXPECT_FLOAT_EQ(body.Mass(), 4);
  EXPECT_TRUE(body.IsKinematic());
  EXPECT_FALSE(body.UseGravity());
  EXPECT_EQ(body.CollisionDetectionMode(), CollisionDetection::ContinuousSpeculative);
  EXPECT_TRUE(body.Interpolate());
  EXPECT_FLOAT_EQ(body.Drag(), 0.5f);
  EXPECT_FLOAT_EQ(body.AngularDrag(), 0.2f);
  EXPECT_EQ(body.Constraints(), FreezePositionY | FreezeRotation);
  // The getters above could read back correctly even if nothing had been made on the physics side,
  // so the handle is checked on its own.
  EXPECT_TRUE(body.PhysicsHandle());

  auto& sphere = Get<SphereCollider>(scene, "Physics/Ball");
  ExpectVec(sphere.Center(), {0, 1, 0});
  EXPECT_FLOAT_EQ(sphere.Radius(), 0.75f);
  EXPECT_FALSE(sphere.IsTrigger());

  auto& capsule = Get<CapsuleCollider>(scene, "Physics/Pill");
  ExpectVec(capsule.Center(), {0, 0, 1});
  EXPECT_FLOAT_EQ(capsule.Radius(), 0.3f);
  EXPECT_FLOAT_EQ(capsule.Height(), 1.8f);
  EXPECT_EQ(capsule.Direction(), CapsuleAxis::Z);

  auto& meshCollider = Get<MeshCollider>(scene, "Physics/Pillar");
  // ASSERT ends the test here when the mesh is null. EXPECT would carry on and dereference it a
  // few lines below.
  ASSERT_NE(meshCollider.Mesh(), nullptr);
  EXPECT_TRUE(meshCollider.Convex());
  EXPECT_EQ(meshCollider.Primitive().primitive, "cone");
  ExpectVec(meshCollider.Mesh()->LocalBounds().Size(), {2, 3, 2});
  EXPECT_TRUE(meshCollider.PhysicsHandle());

  auto& joint = Get<CharacterJoint>(scene, "Physics/Limb");
  // Compared by address: the joint has to be linked to the Rigidbody instance on the Crate, which
  // is another object of the scene, and not to an equal copy.
  EXPECT_EQ(joint.ConnectedBody(), &body);
  ExpectVec(joint.Anchor(), {0, 1, 0});
  ExpectVec(joint.ConnectedAnchor(), {1, 2, 3});
  EXPECT_FALSE(joint.AutoConfigureConnectedAnchor());
  ExpectVec(joint.Axis(), {0, 0, 1});
  ExpectVec(joint.SwingAxis(), {1, 0, 0});
  EXPECT_FLOAT_EQ(joint.Limits().lowTwist.angle, -30);
  EXPECT_FLOAT_EQ(joint.Limits().lowTwist.bounciness, 0.2f);
  EXPECT_FLOAT_EQ(joint.Limits().highTwist.angle, 45);
  EXPECT_FLOAT_EQ(joint.Limits().swing1.angle, 20);
  EXPECT_FLOAT_EQ(joint.Limits().swing1.contactDistance, 5);
  EXPECT_FLOAT_EQ(joint.Limits().swing2.angle, 25);
  EXPECT_TRUE(joint.EnableCollision());
  EXPECT_TRUE(joint.PhysicsHandle());
}

TEST_F(EngineTypesTest, NavigationComponentsTakeTheirAuthoredValues) {
  Scene& scene = Load("scenes/AllComponents.scene.json");
  auto& agent = Get<NavMeshAgent>(scene, "Navigation/Walker");
  EXPECT_FLOAT_EQ(agent.Speed(), 6);
  EXPECT_FLOAT_EQ(agent.AngularSpeed(), 240);
  EXPECT_FLOAT_EQ(agent.Acceleration(), 12);
  EXPECT_FLOAT_EQ(agent.StoppingDistance(), 0.5f);
  EXPECT_FALSE(agent.AutoBraking());
  // Area 3 is also the one the Water object is given below, so this walker's mask includes it.
  EXPECT_EQ(agent.AreaMask(), NavAreas::MaskOf(0) | NavAreas::MaskOf(3));
  EXPECT_FALSE(agent.UpdateRotation());

  auto& area = Get<NavMeshArea>(scene, "Navigation/Water");
  EXPECT_EQ(area.Area(), 3);
  EXPECT_TRUE(area.IgnoreFromBuild());
}

TEST_F(EngineTypesTest, RenderComponentsTakeTheirAuthoredValues) {
  Scene& scene = Load("scenes/AllComponents.scene.json");

  auto& filter = Get<MeshFilter>(scene, "Physics/Pillar");
  ASSERT_NE(filter.SharedMesh(), nullptr);
  // The MeshCollider on this same object was checked as 2 by 3 by 2. The drawn shape and the
  // collision shape are authored separately, so neither may be filled in from the other.
  ExpectVec(filter.SharedMesh()->Bounds().Size(), {1, 4, 1});
  auto& renderer = Get<MeshRenderer>(scene, "Physics/Pillar");
  EXPECT_EQ(renderer.DrawnMesh(), filter.SharedMesh().get());
  ASSERT_NE(renderer.SharedMaterial(), nullptr);
  ASSERT_NE(renderer.SharedMaterialAsset(), nullptr);
  EXPECT_EQ(renderer.SharedMaterialAsset()->AssetName(), "Red");
  EXPECT_EQ(renderer.SharedMaterial()->ShaderName(), "Toon");
  ExpectColor(renderer.SharedMaterial()->GetColor("_Color"), {1, 0, 0, 1});
  EXPECT_FLOAT_EQ(renderer.SharedMaterial()->GetFloat("_Gloss"), 0.5f);

  auto& line = Get<LineRenderer>(scene, "Render/Laser");
  // Renderers naming one material asset share one material, as renderers sharing a material do.
  EXPECT_EQ(line.SharedMaterial(), renderer.SharedMaterial());
  ASSERT_EQ(line.PositionCount(), 3);
  ExpectVec(line.GetPosition(2), {1, 0, 5});
  EXPECT_FALSE(line.UseWorldSpace());
  EXPECT_TRUE(line.Loop());
  EXPECT_FLOAT_EQ(line.StartWidth(), 0.2f);
  EXPECT_FLOAT_EQ(line.EndWidth(), 0.05f);
  ExpectColor(line.StartColor(), {1, 0, 0, 1});
  ExpectColor(line.EndColor(), {0, 0, 1, 0.5f});
  EXPECT_EQ(line.GetTextureMode(), LineRenderer::TextureMode::Tile);

  auto& trail = Get<TrailRenderer>(scene, "Render/Trail");
  EXPECT_FALSE(trail.Emitting());
  EXPECT_FLOAT_EQ(trail.Time(), 1.5f);
  EXPECT_FLOAT_EQ(trail.MinVertexDistance(), 0.25f);
  EXPECT_FLOAT_EQ(trail.StartWidth(), 0.5f);
  EXPECT_FLOAT_EQ(trail.EndWidth(), 0.1f);
  ExpectColor(trail.StartColor(), {1, 1, 0, 1});
  ExpectColor(trail.EndColor(), {1, 0, 0, 0});
  EXPECT_EQ(trail.SharedMaterial(), nullptr);

  auto& projector = Get<GroundProjector>(scene, "Render/Shadow");
  EXPECT_EQ(projector.SharedMaterial(), renderer.SharedMaterial());
  EXPECT_FLOAT_EQ(projector.OrthographicSize(), 3);
  EXPECT_FLOAT_EQ(projector.AspectRatio(), 2);
  EXPECT_FLOAT_EQ(projector.NearClip(), 0.5f);
  EXPECT_FLOAT_EQ(projector.FarClip(), 20);
  // Monster was defined as layer 8 in the fixture's constructor, which gives bit 8, or 256.
  // Together with bit 0 the mask is 257.
  EXPECT_EQ(projector.IgnoreLayers(), 1u | (1u << 8));

  auto& effect = Get<ParticleEffect>(scene, "Render/Sparks");
  const ParticleEffect::Settings& s = effect.GetSettings();
  EXPECT_FLOAT_EQ(s.duration, 2);
  EXPECT_FALSE(s.looping);
  EXPECT_FALSE(s.playOnAwake);
  EXPECT_FALSE(effect.IsPlaying());  // play-on-awake was authored off before the effect woke
  EXPECT_FLOAT_EQ(s.startDelay, 0.1f);
  EXPECT_FLOAT_EQ(s.startLifetime, 1);
  EXPECT_FLOAT_EQ(s.startSpeed, 3);
  EXPECT_FLOAT_EQ(s.startSize, 0.5f);
  EXPECT_FLOAT_EQ(s.endSize, 0);
  ExpectColor(s.startColor, {1, 0.8f, 0, 1});
  ExpectColor(s.endColor, {1, 0, 0, 0});
  EXPECT_FLOAT_EQ(s.gravityModifier, 1);
  EXPECT_FLOAT_EQ(s.emissionRate, 0);
  // Asserted because the second burst is indexed next. Reading entry 1 rather than entry 0 also
  // shows that list entries keep their order and their own values.
  ASSERT_EQ(s.bursts.size(), 2u);
  EXPECT_FLOAT_EQ(s.bursts[1].time, 1);
  EXPECT_EQ(s.bursts[1].count, 5);
  EXPECT_EQ(s.maxParticles, 50);
  EXPECT_EQ(s.shape, ParticleEffect::Shape::Sphere);
  EXPECT_FLOAT_EQ(s.shapeRadius, 0.5f);
  EXPECT_FLOAT_EQ(s.shapeAngle, 10);
  EXPECT_EQ(s.simulationSpace, ParticleEffect::SimulationSpace::World);
  EXPECT_EQ(s.stopAction, ParticleEffect::StopAction::Destroy);
  EXPECT_EQ(s.randomSeed, 42u);

  auto& indicator = Get<OffScreenIndicatorTarget>(scene, "Render/Enemy");
  ExpectColor(indicator.TargetColor(), {0, 1, 0, 1});
  EXPECT_FALSE(indicator.NeedBoxIndicator());
  EXPECT_TRUE(indicator.NeedArrowIndicator());
  EXPECT_TRUE(indicator.NeedDistanceText());
}

TEST_F(EngineTypesTest, CameraComponentsTakeTheirAuthoredValues) {
  Scene& scene = Load("scenes/AllComponents.scene.json");
  auto& camera = Get<Camera>(scene, "Cameras/Main");
  EXPECT_FLOAT_EQ(camera.FieldOfView(), 50);
  EXPECT_FLOAT_EQ(camera.NearClip(), 0.5f);
  EXPECT_FLOAT_EQ(camera.FarClip(), 500);
  EXPECT_TRUE(camera.IsMainTagged());
  EXPECT_EQ(Camera::Main(world), &camera);
  EXPECT_EQ(camera.GetDepthTextureMode(), DepthTextureMode::Depth);
  EXPECT_EQ(camera.Depth(), 2);
  // The expected channels are bytes divided by 255, so 0x10 becomes about 0.063 and 0x30 about
  // 0.188. The values are used as they stand, with no gamma conversion.
  ExpectColor(camera.BackgroundColor(), {0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1});
  EXPECT_FLOAT_EQ(Get<CameraBrain>(scene, "Cameras/Main").DefaultBlend(), 0.75f);

  SceneObject& crate = At(scene, "Physics/Crate");
  SceneObject& limb = At(scene, "Physics/Limb");
  auto& virtualCamera = Get<VirtualCamera>(scene, "Cameras/Follow");
  EXPECT_EQ(virtualCamera.Priority(), 20);
  EXPECT_EQ(virtualCamera.Follow(), &crate);
  EXPECT_EQ(virtualCamera.LookAt(), &At(scene, "Cameras/Group"));
  EXPECT_FLOAT_EQ(virtualCamera.FieldOfView(), 40);
  ExpectVec(Get<CameraFollowOffset>(scene, "Cameras/Follow").Offset(), {0, 10, -5});

  auto& group = Get<CameraTargetGroup>(scene, "Cameras/Group");
  ASSERT_EQ(group.MemberCount(), 2);
  EXPECT_EQ(group.GetMember(0).object.Get(), &crate);
  EXPECT_FLOAT_EQ(group.GetMember(0).weight, 2);
  EXPECT_FLOAT_EQ(group.GetMember(0).radius, 1);
  EXPECT_EQ(group.GetMember(1).object.Get(), &limb);
  EXPECT_FLOAT_EQ(group.GetMember(1).weight, 0.5f);
  EXPECT_FLOAT_EQ(group.GetMember(1).radius, 0);

  auto& constraint = Get<PositionConstraint>(scene, "Cameras/ShadowAnchor");
  EXPECT_EQ(constraint.Source(), &crate);
  ExpectVec(constraint.TranslationOffset(), {0, -1, 0});
  ExpectVec(constraint.TranslationAtRest(), {1, 1, 1});
  EXPECT_FLOAT_EQ(constraint.Weight(), 0.5f);
  EXPECT_TRUE(constraint.ConstrainsX());
  EXPECT_FALSE(constraint.ConstrainsY());
  EXPECT_TRUE(constraint.ConstrainsZ());
}

TEST_F(EngineTypesTest, UiComponentsTakeTheirAuthoredValues) {
  Scene& scene = Load("scenes/AllComponents.scene.json");
  auto& canvas = Get<Canvas>(scene, "Canvas");
  EXPECT_EQ(canvas.SortOrder(), 3);
  EXPECT_EQ(canvas.GetScaleMode(), Canvas::ScaleMode::ScaleWithScreenSize);
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2);
  ExpectVec(canvas.ReferenceResolution(), {1280, 720});
  EXPECT_FLOAT_EQ(canvas.MatchWidthOrHeight(), 0.5f);
  EXPECT_EQ(Get<EventSystem>(scene, "Canvas").PixelDragThreshold(), 4);

  auto& panel = Get<RectTransform>(scene, "Canvas/Panel");
  ExpectVec(panel.AnchorMin(), {0, 0});
  ExpectVec(panel.AnchorMax(), {1, 1});
  ExpectVec(panel.Pivot(), {0, 0});
  ExpectVec(panel.SizeDelta(), {-20, -20});
  // Measured against the canvas it was created under.
  ExpectVec(panel.AnchoredPosition(), {10, 10});
  ExpectVec(Get<RectTransform>(scene, "Canvas/Label").AnchoredPosition(), {0, -40});

  auto& group = Get<CanvasGroup>(scene, "Canvas/Panel");
  EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
  EXPECT_FALSE(group.Interactable());
  EXPECT_FALSE(group.BlocksRaycasts());
  EXPECT_TRUE(group.IgnoreParentGroups());

  auto& image = Get<Image>(scene, "Canvas/Panel");
  // 128 / 255 is about 0.502. A channel rounded to a plain 0.5 would be off by about 0.002, which
  // is more than ExpectColor lets through.
  ExpectColor(image.GetColor(), {1, 128 / 255.0f, 0, 1});
  EXPECT_FALSE(image.RaycastTarget());
  EXPECT_FALSE(image.Maskable());
  EXPECT_EQ(image.GetSprite().texture, "sprites/coin.png");
  // Compared exactly, without a tolerance: 0 and 0.5 are exact in binary floating point, so no
  // rounding can come in when they are read.
  EXPECT_EQ(image.GetSprite().uvRect, glm::vec4(0, 0, 0.5f, 0.5f));
  ExpectVec(image.GetSprite().pixelSize, {64, 64});
  EXPECT_EQ(image.GetType(), Image::Type::Filled);
  EXPECT_FLOAT_EQ(image.FillAmount(), 0.25f);
  EXPECT_TRUE(image.PreserveAspect());

  auto& label = Get<TextLabel>(scene, "Canvas/Label");
  EXPECT_EQ(label.Text(), "<b>Hi</b> there");
  EXPECT_EQ(label.ParsedText(), "Hi there");  // parsed when the label was created
  EXPECT_FLOAT_EQ(label.FontSize(), 24);
  EXPECT_EQ(label.GetAlignment(), TextLabel::Alignment::Center);
  EXPECT_TRUE(label.RichTextEnabled());
  EXPECT_FALSE(label.WordWrap());
  ExpectColor(label.GetColor(), {1, 1, 1, 128 / 255.0f});

  auto& button = Get<Button>(scene, "Canvas/Play");
  EXPECT_FALSE(button.Interactable());
  // The graphic must be the Image found at the button's own path. Comparing addresses rules out
  // another Image of the scene with the same settings.
  EXPECT_EQ(button.TargetGraphic(), &Get<Image>(scene, "Canvas/Play"));
  ExpectColor(button.GetTints().normal, {0xee / 255.0f, 0xee / 255.0f, 0xee / 255.0f, 1});
  ExpectColor(button.GetTints().pressed, {0xaa / 255.0f, 0xaa / 255.0f, 0xaa / 255.0f, 1});
  ExpectColor(button.GetTints().disabled, {0.5f, 0.5f, 0.5f, 0.25f});

  auto& slider = Get<Slider>(scene, "Canvas/Health");
  EXPECT_FLOAT_EQ(slider.Value(), 0.5f);
  EXPECT_FLOAT_EQ(slider.MinValue(), 0);
  EXPECT_FLOAT_EQ(slider.MaxValue(), 2);
  auto& fill = Get<RectTransform>(scene, "Canvas/Health/Fill");
  EXPECT_EQ(slider.FillRect(), &fill);
  EXPECT_EQ(slider.HandleRect(), nullptr);
  // The anchor is the value's place in its range: (0.5 - 0) / (2 - 0) = 0.25. Checking 0.5 here
  // would mistake the value for the fraction.
  EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.25f);  // the fill shows the authored value from the start

  auto& stick = Get<OnScreenJoystick>(scene, "Canvas/Stick");
  EXPECT_FLOAT_EQ(stick.DeadZone(), 0.1f);
  EXPECT_FLOAT_EQ(stick.HandleRange(), 0.8f);
  EXPECT_EQ(stick.HandleRect(), &Get<RectTransform>(scene, "Canvas/Stick/Knob"));
  EXPECT_FALSE(stick.KeyboardEnabled());
  EXPECT_FALSE(stick.GamepadEnabled());
}

TEST_F(EngineTypesTest, AnimatorPlaysItsControllerAssetFromCreation) {
  Scene& scene = Load("scenes/AllComponents.scene.json");
  auto& animator = Get<Animator>(scene, "Character");
  ASSERT_TRUE(animator.HasController());
  ASSERT_NE(animator.ControllerAsset(), nullptr);
  EXPECT_EQ(animator.ControllerAsset()->Graph()->Name(), "Walker");
  // This test has not run a frame yet, so the state, the parameter values and the bone checked
  // before the loop have to be in place from loading alone.
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  EXPECT_FLOAT_EQ(animator.Machine().GetFloat("Pace"), 1);
  EXPECT_EQ(animator.Machine().GetInteger("Lives"), 3);
  SceneObject& hips = At(scene, "Character/Armature/Hips");
  EXPECT_EQ(animator.GetBoneTransform(HumanBone::Hips), &hips);

  // Speed 2 on a 1 s clip: a third of a second is two thirds through it, past the step event at its half.
  for (int i = 0; i < 20; ++i) world.Frame(1.0f / 60.0f);
  // Two thirds of the way through, 20/3 fits a position that runs evenly from 0 to 10 over the
  // clip. The wide tolerance leaves room for the rounding summed up over 20 float steps.
  EXPECT_NEAR(hips.LocalPosition().z, 20.0f / 3.0f, 0.05f);
  EXPECT_NEAR(MathUtil::QuatToEuler(hips.LocalRotation()).y, 90.0f, 0.01f);  // a held (constant) key
  // Each frame moves the clip by 2/60 s, so its half second falls on the end of the fifteenth
  // frame, give or take rounding. The event has to be counted in just one of the two neighbouring
  // frames: 0 would mean it was stepped over, 2 that both frames fired it.
  EXPECT_EQ(Get<StepCounter>(scene, "Character").steps, 1);

  animator.SetTrigger("Jump");
  // A single frame of 1/60 s has to be enough for Jump to be reported as the current state.
  world.Frame(1.0f / 60.0f);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Jump"));
}

TEST_F(EngineTypesTest, CopiesOfATemplateShareTheMeshesAndMaterialsBuiltWhenItWasRead) {
  // Loaded although the test is about a template: the last check compares a copy's material with
  // the one the Pillar got from this scene file.
  Scene& scene = Load("scenes/AllComponents.scene.json");
  ContentProblems problems;
  auto rock = content->Assets().LoadTemplate("templates/Rock.template.json", problems);
  ASSERT_NE(rock, nullptr) << Lines(problems);
  SceneObject& a = world.Instantiate(*rock);
  SceneObject& b = world.Instantiate(*rock);

  auto* filterA = a.GetComponent<MeshFilter>();
  auto* filterB = b.GetComponent<MeshFilter>();
  ASSERT_NE(filterA->SharedMesh(), nullptr);
  EXPECT_EQ(filterA->SharedMesh(), filterB->SharedMesh());
  ExpectVec(filterA->SharedMesh()->Bounds().Size(), {2, 2, 2});  // sphere, diameter 2

  auto* colliderA = a.GetComponent<MeshCollider>();
  ASSERT_NE(colliderA->Mesh(), nullptr);
  // Both sides are compared as the same mesh, not as equal shapes, so a mesh built anew for each
  // copy would fail. Its size of 2 by 1 by 1 differs from the drawn sphere's, so the collider has
  // a shared mesh of its own.
  EXPECT_EQ(colliderA->Mesh(), b.GetComponent<MeshCollider>()->Mesh());
  ExpectVec(colliderA->Mesh()->LocalBounds().Size(), {2, 1, 1});

  // One material per asset across files, too.
  EXPECT_EQ(a.GetComponent<MeshRenderer>()->SharedMaterial(),
            b.GetComponent<MeshRenderer>()->SharedMaterial());
  EXPECT_EQ(a.GetComponent<MeshRenderer>()->SharedMaterial(),
            Get<MeshRenderer>(scene, "Physics/Pillar").SharedMaterial());
}

// A pool warming copies ahead makes their materials then, while they sleep, so that handing one out for the
// first time makes none: the material is the one every copy shares, and it stays when the copy wakes.
TEST_F(EngineTypesTest, AWarmedCopyHasItsSharedMaterialBeforeItsFirstHandOut) {
  Scene& scene = Load("scenes/AllComponents.scene.json");
  ContentProblems problems;
  auto rock = content->Assets().LoadTemplate("templates/Rock.template.json", problems);
  ASSERT_NE(rock, nullptr) << Lines(problems);
  TemplatePool& pool = world.System<TemplatePool>();
  pool.Warm(*rock, 1);
  MeshRenderer* warmed = nullptr;
  // The flag widens the search to objects that are not active. The condition below then picks a
  // Rock that is asleep, so a Rock already awake could not be mistaken for the warmed one.
  for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>(true))
    if (r->Owner().Name() == "Rock" && !r->Owner().ActiveSelf()) warmed = r;
  ASSERT_NE(warmed, nullptr);
  EXPECT_FALSE(warmed->IsCreated()) << "no hook ran";
  // Kept in a local so that the checks before and after the hand-out compare with one and the same
  // material.
  const std::shared_ptr<Material> shared = Get<MeshRenderer>(scene, "Physics/Pillar").SharedMaterial();
  EXPECT_EQ(warmed->SharedMaterial(), shared);

  SceneObject& out = pool.Acquire(*rock, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  // The same address means that Acquire handed out the copy made by Warm instead of making
  // another, so the material check after it really concerns a copy that was warmed.
  EXPECT_EQ(out.GetComponent<MeshRenderer>(), warmed);
  EXPECT_EQ(warmed->SharedMaterial(), shared);
}

TEST_F(EngineTypesTest, DefaultsOfEveryEngineComponentReadBackWithoutAProblem) {
  // Writing a fresh component reads only its members; reading the result back must be accepted as it is.
  TypeRegistry contentOnly;
  // This second registry serves as a filter: a component that it knows as well is a content type,
  // not an engine type, and is left out of the generated scene.
  RegisterContentTypes(contentOnly);
  json objects = json::array();
  int engineTypes = 0;
  for (const auto& type : types.Types()) {
    if (type->Category() != TypeCategory::Component || contentOnly.Find(type->Name()) ||
        type->Name() == "StepCounter")
      continue;
    ++engineTypes;
    // Each type goes on an object of its own, named after it, so the defaults of one component
    // cannot clash with another's. json::array is spelled out because nlohmann otherwise decides
    // from the braces alone whether a list becomes an array or an object.
    objects.push_back(
        {{"name", type->Name()},
         {"components", json::array({{{"type", type->Name()}, {"fields", types.Defaults(type->Name())}}})}});
  }
  // Pins the number of engine components, so adding or removing one means changing this line too.
  // It also keeps the test from passing on an empty scene if the filter above were to skip
  // everything.
  EXPECT_EQ(engineTypes, 32);
  // The scene is generated at run time and put under a path, so the loader takes it through the
  // same call as a scene file on disk.
  content->Files().SetInMemory("scenes/Defaults.scene.json", json{{"objects", objects}}.dump());
  auto op = content->Scenes().LoadSceneNow("scenes/Defaults.scene.json");
  EXPECT_NE(op.GetScene(), nullptr);
  EXPECT_EQ(Lines(op.Problems()), "");
}

// Scenes held in memory, one component each, to see the problem lines.
class EngineTypesProblemTest : public EngineTypesTest {
 protected:
  // The folder is not meant to exist, so the scenes and assets come from memory alone. A file that
  // a test forgets to set shows up as a problem instead of being quietly found among the fixtures
  // on disk.
  EngineTypesProblemTest() : EngineTypesTest("/nonexistent/skyrend-engine-types") {}

  // Puts one component on one object, expects the load to be refused and gives the problem lines.
  // The fields text is pasted in as raw JSON, so it must be a complete object, braces included.
  // Calls reuse one path and replace its text, so a loop over cases relies on the scene being read
  // anew on each load.
  std::string ProblemsOf(const std::string& type, const std::string& fields) {
    content->Files().SetInMemory("scenes/Bad.scene.json",
                                 R"({"objects": [{"name": "Thing", "components": [{"type": ")" + type +
                                     R"(", "fields": )" + fields + "}]}]}");
    auto op = content->Scenes().LoadSceneNow("scenes/Bad.scene.json");
    // One bad value is enough to refuse the whole scene; it does not come back with the faulty
    // component left out.
    EXPECT_EQ(op.GetScene(), nullptr);
    return Lines(op.Problems());
  }
};

TEST_F(EngineTypesProblemTest, WrongValuesGiveOneLineEach) {
  // The fixed indexes hold because ProblemsOf writes exactly one object with one component. The
  // expected texts in the table start right after this prefix, with the field's name.
  const std::string at = "scenes/Bad.scene.json: $.objects[0].components[0].fields.";
  struct Case {
    const char* type;
    const char* fields;
    std::string line;
  };
  // The path goes as deep as the fault: the second name of a list is constraints[1], and a nested
  // value is settings.bursts[0].count. The areaMask case differs, naming the field and putting the
  // area number in the message. A rule between two fields is reported on one of them, so nearClip
  // 10 with farClip 5 gives a line for farClip. The Slider case gives no range, so its value of 3
  // is checked against the default one.
  const Case cases[] = {
      {"Rigidbody", R"({"mass": "heavy"})", "mass: expected a number, got a text"},
      {"Rigidbody", R"({"collisionDetection": "Sometimes"})",
       "collisionDetection: unknown CollisionDetectionMode 'Sometimes' (one of Discrete, Continuous, "
       "ContinuousSpeculative)"},
      {"Rigidbody", R"({"constraints": ["FreezePositionX", "FreezeEverything"]})",
       "constraints[1]: unknown RigidbodyConstraints 'FreezeEverything' (one of FreezePositionX, "
       "FreezePositionY, "
       "FreezePositionZ, FreezeRotationX, FreezeRotationY, FreezeRotationZ, FreezePosition, FreezeRotation, "
       "FreezeAll)"},
      {"Rigidbody", R"({"mass": 0})", "mass: must be above 0"},
      {"BoxCollider", R"({"size": [1, 2]})", "size: expected a list of 3 numbers, got a list of 2"},
      {"CapsuleCollider", R"({"direction": "W"})",
       "direction: unknown CapsuleDirection 'W' (one of X, Y, Z)"},
      {"MeshFilter", R"({"mesh": {"primitive": "teapot"}})",
       "mesh: unknown primitive 'teapot' (one of box, cube, plane, cylinder, cone, sphere, capsule)"},
      {"MeshCollider", R"({"mesh": {"primitive": "box", "size": [1, -1, 1]}})",
       "mesh: size y is negative (0 keeps the shape's default)"},
      {"MeshFilter", R"({"mesh": {"primitive": "sphere", "segments": 100000}})",
       "mesh: segments must be from 3 to 256"},
      {"NavMeshAgent", R"({"speed": -1})", "speed: must be at least 0"},
      {"NavMeshAgent", R"({"areaMask": [0, 40]})",
       "areaMask: area 40 does not exist (areas go from 0 to 31)"},
      {"NavMeshArea", R"({"area": 32})", "area: areas go from 0 to 31"},
      {"GroundProjector", R"({"ignoreLayers": ["Ghosts"]})",
       "ignoreLayers[0]: unknown layer 'Ghosts' (known: Default, Monster)"},
      {"ParticleEffect", R"({"settings": {"shape": "Torus"}})",
       "settings.shape: unknown ParticleShape 'Torus' (one of Point, Sphere, Cone)"},
      {"ParticleEffect", R"({"settings": {"randomSeed": -1}})", "settings.randomSeed: must be at least 0"},
      {"ParticleEffect", R"({"settings": {"bursts": [{"time": 0, "count": "many"}]}})",
       "settings.bursts[0].count: expected a whole number, got a text"},
      {"CharacterJoint", R"({"limits": {"swing1": {"angle": 200}}})",
       "limits.swing1.angle: must be from 0 to 177"},
      {"Camera", R"({"nearClip": 10, "farClip": 5})", "farClip: must be beyond nearClip"},
      {"CameraTargetGroup", R"({"members": [{"weight": "heavy"}]})",
       "members[0].weight: expected a number, got a text"},
      {"TextLabel", R"({"alignment": "Middle"})",
       "alignment: unknown TextAlignment 'Middle' (one of TopLeft, Top, TopRight, Left, Center, Right, "
       "BottomLeft, "
       "Bottom, BottomRight)"},
      {"Slider", R"({"value": 3})", "value: must lie from minValue to maxValue"},
      {"Canvas", R"({"scaleMode": "Stretch"})",
       "scaleMode: unknown CanvasScaleMode 'Stretch' (one of ConstantPixelSize, ScaleWithScreenSize)"},
      {"Image", R"({"sprite": {"texture": 5}})", "sprite.texture: expected a text, got a number"},
      {"Animator", R"({"controller": "assets/materials/Red.asset.json"})",
       "controller: 'assets/materials/Red.asset.json' is a Material, expected a AnimatorController"},
  };
  // Needed by the last case: the asset has to exist and load as a Material, so that the Animator
  // fails because of the asset's type and not because the file is missing.
  content->Files().SetInMemory("assets/materials/Red.asset.json", R"({"type": "Material", "fields": {}})");
  for (const Case& c : cases)
    EXPECT_EQ(ProblemsOf(c.type, c.fields), at + c.line + "\n") << c.type << " " << c.fields;
}

TEST_F(EngineTypesProblemTest, BadControllersAreContentProblemsOfTheirAsset) {
  struct Case {
    std::string fields;
    std::string line;
  };
  // Left open on purpose: the state, the list of states and the layer are not closed yet, so a
  // case can add keys to the state first. A case with nothing to add goes on with "}]}]}", which
  // closes the state, the states, the layer, the layers and the fields, in that order.
  const std::string state = R"({"name": "Base", "states": [{"name": "Idle")";
  // Faults found in the controller as a whole are reported at layers or parameters, with the
  // layer, state or parameter named in the message. Faults in a single entry carry its index, as
  // in avatar[1].bone for the second mapping of Hips. The clip in the event case gives no length
  // and counts as 1 s long, so an event at 2 s lies outside it.
  const Case cases[] = {
      {R"({"layers": [)" + state + R"(, "transitions": [{"destinationState": "Nowhere"}]}]}]})",
       "$.fields.layers: animator controller 'Bad': layer 'Base': state 'Idle': transition 0 (to 'Nowhere'): "
       "no "
       "state named 'Nowhere'"},
      {R"({"parameters": [{"name": "Run", "type": "Bool"}, {"name": "Run"}], "layers": [)" + state + "}]}]}",
       "$.fields.parameters: animator controller 'Bad': parameter 'Run' is declared twice"},
      {R"({"parameters": [{"name": "Run", "type": "Double"}], "layers": [)" + state + "}]}]}",
       "$.fields.parameters[0].type: unknown AnimatorParameterType 'Double' (one of Float, Int, Bool, "
       "Trigger)"},
      {R"({"layers": [)" + state +
           R"(, "clip": {"name": "Sway", "events": [{"time": 2, "functionName": "Hit"}]}}]}]})",
       "$.fields.layers: animator controller 'Bad': layer 'Base': state 'Idle': clip 'Sway': event 0 'Hit' "
       "at 2 s "
       "lies outside the clip's 1 s"},
      {R"({"layers": []})", "$.fields.layers: animator controller 'Bad': it has no layer"},
      {R"({"layers": [)" + state +
           R"(}]}], "avatar": [{"bone": "Hips", "path": "A"}, {"bone": "Hips", "path": "B"}]})",
       "$.fields.avatar[1].bone: bone 'Hips' is mapped twice"},
  };
  for (const Case& c : cases) {
    // A fresh cache each time: a failed asset file is remembered.
    World w;
    // Declared after the world so that it is destroyed first, the same order the fixture's members
    // keep. The type registry is still the fixture's, shared by all the cases.
    Content fresh(w, types, "/nonexistent/skyrend-engine-types");
    // The scene itself is well formed; its one part is to name the controller asset, so the fault
    // under test lies in the asset alone.
    fresh.Files().SetInMemory(
        "scenes/UsesBad.scene.json",
        R"({"objects": [{"name": "Thing", "components": [{"type": "Animator", "fields": )"
        R"({"controller": "assets/anim/Bad.asset.json"}}]}]})");
    fresh.Files().SetInMemory("assets/anim/Bad.asset.json",
                              R"({"type": "AnimatorController", "fields": )" + c.fields + "}");
    auto op = fresh.Scenes().LoadSceneNow("scenes/UsesBad.scene.json");
    EXPECT_EQ(op.GetScene(), nullptr);
    // Looks for the line among the problems instead of comparing them all, so other lines may
    // stand beside it. The expected text begins with the asset's path although a scene was loaded,
    // because the problem belongs to the file that holds the fault.
    EXPECT_TRUE(op.Problems().Contains("assets/anim/Bad.asset.json: " + c.line)) << Lines(op.Problems());
  }
}

// A plain TEST without the fixture, which would register the engine types and StepCounter by hand.
// Here the registry must be filled the way the game fills it, or the result would say nothing
// about the shipped files.
TEST(EngineTypesShippedContentTest, ShippedContentValidatesWithTheEngineTypes) {
  LogCapture log;
  TypeRegistry types;
  RegisterShippedTypes(types);
  ASSERT_NE(types.Find("Rigidbody"), nullptr);  // the game's registry has the engine types
  std::ostringstream out;
  EXPECT_EQ(ValidateContent(types, ContentRoot(), out), 0);
  // Checked besides the return value because a mismatch prints the text itself, which shows what
  // the validator wrote and not just that its result was other than 0.
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace skyrend::testing
