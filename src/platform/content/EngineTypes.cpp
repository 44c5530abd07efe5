/*
 * Fills a TypeRegistry with the enums, records, components and one asset type of the engine's own
 * modules, so that content can name them. RegisterEngineTypes is the way in and runs one helper
 * per area on the same registry. Within a helper, enums and records come before the components,
 * and inner records before the ones that hold them. Records spell out their fields here and may
 * attach a check, which sees the value as const and only reports problems by field path;
 * components are registered by type alone. No state is kept here besides what the registry
 * receives.
 */
#include "platform/content/EngineTypes.h"

#include <cmath>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerAsset.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraFollowOffset.h"
#include "platform/camera/CameraTargetGroup.h"
#include "platform/camera/PositionConstraint.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/content/AccessorField.h"
#include "platform/content/ContentTypes.h"
#include "platform/content/TypeRegistry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshArea.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/FracturableBody.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/GroundProjector.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffScreenIndicatorTarget.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

namespace skyrend {

namespace {

// The quoted names belong to the registry and need not match C++: CapsuleAxis is registered as
// "CapsuleDirection" and CollisionDetection as "CollisionDetectionMode". Renaming a C++ type or
// value leaves content alone, while changing a quoted name changes what content has to say.
void RegisterPhysics(TypeRegistry& types) {
  types.AddEnum<CapsuleAxis>("CapsuleDirection",
                             {{"X", CapsuleAxis::X}, {"Y", CapsuleAxis::Y}, {"Z", CapsuleAxis::Z}});
  types.AddEnum<CollisionDetection>("CollisionDetectionMode",
                                    {{"Discrete", CollisionDetection::Discrete},
                                     {"Continuous", CollisionDetection::Continuous},
                                     {"ContinuousSpeculative", CollisionDetection::ContinuousSpeculative}});
  // Single axes first: a mask is written back as the single axes it holds.
  types.AddEnum<BodyConstraints>("RigidbodyConstraints", {{"FreezePositionX", FreezePositionX},
                                                          {"FreezePositionY", FreezePositionY},
                                                          {"FreezePositionZ", FreezePositionZ},
                                                          {"FreezeRotationX", FreezeRotationX},
                                                          {"FreezeRotationY", FreezeRotationY},
                                                          {"FreezeRotationZ", FreezeRotationZ},
                                                          {"FreezePosition", FreezePosition},
                                                          {"FreezeRotation", FreezeRotation},
                                                          {"FreezeAll", FreezeAll}});
  // One limit record serves both twist and swing, whose angles have different ranges. Its own
  // check therefore leaves the angle alone, and CharacterJointLimits checks it where the role is
  // known.
  types.AddRecord<JointLimit>("JointLimit")
      .Field("angle", &JointLimit::angle)
      .Field("bounciness", &JointLimit::bounciness)
      .Field("contactDistance", &JointLimit::contactDistance)
      .Check([](const JointLimit& l, CheckContext& c) {
        // Both ends are allowed. The negated form also catches NaN, for which each comparison is
        // false: 1.2 and NaN are reported, 0 and 1 pass.
        if (!(l.bounciness >= 0 && l.bounciness <= 1)) c.Problem("bounciness", "must be from 0 to 1");
        if (l.contactDistance < 0) c.Problem("contactDistance", "must be at least 0");
      });
  // Checks here use dotted paths such as "lowTwist.angle" because they look into the nested
  // records from outside. No check returns early, so one bad joint can report several problems:
  // lowTwist 200 with highTwist 100 is reported once for the range of lowTwist and once for the
  // order.
  types.AddRecord<CharacterJointLimits>("CharacterJointLimits")
      .Field("lowTwist", &CharacterJointLimits::lowTwist)
      .Field("highTwist", &CharacterJointLimits::highTwist)
      .Field("swing1", &CharacterJointLimits::swing1)
      .Field("swing2", &CharacterJointLimits::swing2)
      .Check([](const CharacterJointLimits& l, CheckContext& c) {
        // Twist angles are signed, so the size is tested: -177 and 177 pass, -178 does not.
        if (std::fabs(l.lowTwist.angle) > 177) c.Problem("lowTwist.angle", "must be from -177 to 177");
        if (std::fabs(l.highTwist.angle) > 177) c.Problem("highTwist.angle", "must be from -177 to 177");
        // Equal angles are allowed and leave a range of zero width. With lowTwist -20 and
        // highTwist -30 the problem is put on highTwist, even if lowTwist was the value mistyped.
        if (l.highTwist.angle < l.lowTwist.angle) c.Problem("highTwist.angle", "must not be below lowTwist");
        // Swing has no low and high pair, just one angle that must not be negative: -10 is fine
        // for a twist but reported here. NaN fails as well, since the test is negated.
        if (!(l.swing1.angle >= 0 && l.swing1.angle <= 177))
          c.Problem("swing1.angle", "must be from 0 to 177");
        if (!(l.swing2.angle >= 0 && l.swing2.angle <= 177))
          c.Problem("swing2.angle", "must be from 0 to 177");
      });

  // The four collider shapes are registered with Collider as their second type argument; the
  // bodies and the joint below have none. Collider itself is not registered as a component here.
  types.AddComponent<BoxCollider, Collider>();
  types.AddComponent<SphereCollider, Collider>();
  types.AddComponent<CapsuleCollider, Collider>();
  types.AddComponent<MeshCollider, Collider>();
  types.AddComponent<Rigidbody>();
  types.AddComponent<FracturableBody>();
  types.AddComponent<CharacterJoint>();
}

// Both navigation components are registered without any enum or record of their own, so this
// helper has no order to keep.
void RegisterNavigation(TypeRegistry& types) {
  types.AddComponent<NavMeshAgent>();
  types.AddComponent<NavMeshArea>();
}

void RegisterRendering(TypeRegistry& types) {
  types.AddRecord<PrimitiveMesh>("PrimitiveMesh")
      .Field("primitive", &PrimitiveMesh::primitive)
      .Field("size", &PrimitiveMesh::size)
      .Field("segments", &PrimitiveMesh::segments);
  // Enums nested in a class get a registry name that says where they belong, since TextureMode
  // alone would not tell whose mode it is.
  types.AddEnum<LineRenderer::TextureMode>(
      "LineTextureMode",
      {{"Stretch", LineRenderer::TextureMode::Stretch}, {"Tile", LineRenderer::TextureMode::Tile}});

  using PE = ParticleEffect;
  // The same naming holds for the particle enums: Shape, SimulationSpace and StopAction all gain
  // the prefix "Particle". They are registered before the settings record, which has a field for
  // each.
  types.AddEnum<PE::Shape>(
      "ParticleShape",
      {{"Point", PE::Shape::Point}, {"Sphere", PE::Shape::Sphere}, {"Cone", PE::Shape::Cone}});
  types.AddEnum<PE::SimulationSpace>("ParticleSimulationSpace", {{"Local", PE::SimulationSpace::Local},
                                                                 {"World", PE::SimulationSpace::World}});
  types.AddEnum<PE::StopAction>("ParticleStopAction", {{"None", PE::StopAction::None},
                                                       {"Disable", PE::StopAction::Disable},
                                                       {"Destroy", PE::StopAction::Destroy}});
  // A burst at time 0 and a burst of 0 particles are both accepted; only negative values are
  // reported. The check names its fields without a prefix, because it sees a single burst and not
  // the list that holds it.
  types.AddRecord<PE::Burst>("ParticleBurst")
      .Field("time", &PE::Burst::time)
      .Field("count", &PE::Burst::count)
      .Check([](const PE::Burst& b, CheckContext& c) {
        if (b.time < 0) c.Problem("time", "must be at least 0");
        if (b.count < 0) c.Problem("count", "must be at least 0");
      });
  // The builder is kept in a variable because AccessorField is a free function that takes it as an
  // argument. The chain stops before randomSeed and the later Check call goes on with the same
  // record.
  auto settings = types.AddRecord<PE::Settings>("ParticleEffectSettings");
  settings.Field("duration", &PE::Settings::duration)
      .Field("looping", &PE::Settings::looping)
      .Field("playOnAwake", &PE::Settings::playOnAwake)
      .Field("startDelay", &PE::Settings::startDelay)
      .Field("startLifetime", &PE::Settings::startLifetime)
      .Field("startSpeed", &PE::Settings::startSpeed)
      .Field("startSize", &PE::Settings::startSize)
      .Field("endSize", &PE::Settings::endSize)
      .Field("startColor", &PE::Settings::startColor)
      .Field("endColor", &PE::Settings::endColor)
      .Field("gravityModifier", &PE::Settings::gravityModifier)
      .Field("emissionRate", &PE::Settings::emissionRate)
      .Field("bursts", &PE::Settings::bursts)
      .Field("maxParticles", &PE::Settings::maxParticles)
      .Field("shape", &PE::Settings::shape)
      .Field("shapeRadius", &PE::Settings::shapeRadius)
      .Field("shapeAngle", &PE::Settings::shapeAngle)
      .Field("simulationSpace", &PE::Settings::simulationSpace)
      .Field("stopAction", &PE::Settings::stopAction);
  // Whole numbers in content; 0 takes the seed from the object's id.
  AccessorField(
      settings, "randomSeed",
      [](const PE::Settings& s) { return static_cast<int>(s.randomSeed & 0x7FFFFFFFu); },
      [](PE::Settings& s, int seed) -> std::string {
        // Refused before the assignment, so a negative seed leaves the stored one as it was. The
        // returned text is the problem; an empty string means the seed was taken.
        if (seed < 0) return "must be at least 0";
        // A seed that came through here fits in 31 bits and reads back unchanged. The getter masks
        // off the top bit so that any other stored value also reads as a non-negative int:
        // 0x80000005 reads as 5.
        s.randomSeed = static_cast<std::uint32_t>(seed);
        return {};
      });
  // Each field is tested by itself and no test ends the check, so all bad values of an effect show
  // up in one pass. Speed and gravity are not tested for sign, so negative values of startSpeed
  // and gravityModifier are accepted.
  settings.Check([](const PE::Settings& s, CheckContext& c) {
    // Unlike the fields below, duration may not be 0: the shortest one accepted is 0.01. The
    // negated comparison reports NaN too.
    if (!(s.duration >= 0.01f)) c.Problem("duration", "must be at least 0.01 seconds");
    if (s.startDelay < 0) c.Problem("startDelay", "must be at least 0");
    if (s.startLifetime < 0) c.Problem("startLifetime", "must be at least 0");
    if (s.startSize < 0) c.Problem("startSize", "must be at least 0");
    if (s.endSize < 0) c.Problem("endSize", "must be at least 0");
    if (s.emissionRate < 0) c.Problem("emissionRate", "must be at least 0");
    if (s.maxParticles < 0) c.Problem("maxParticles", "must be at least 0");
    if (s.shapeRadius < 0) c.Problem("shapeRadius", "must be at least 0");
    // Both ends count as valid, so 0 and 90 pass while 90.5, -1 and NaN are reported.
    if (!(s.shapeAngle >= 0 && s.shapeAngle <= 90)) c.Problem("shapeAngle", "must be from 0 to 90 degrees");
  });

  // Four of these are registered with Renderer as second type argument. MeshFilter, ParticleEffect
  // and OffScreenIndicatorTarget go without it, so a new component that draws should be compared
  // with the right group before it is added.
  types.AddComponent<MeshFilter>();
  types.AddComponent<MeshRenderer, Renderer>();
  types.AddComponent<LineRenderer, Renderer>();
  types.AddComponent<TrailRenderer, Renderer>();
  types.AddComponent<GroundProjector, Renderer>();
  types.AddComponent<ParticleEffect>();
  types.AddComponent<OffScreenIndicatorTarget>();
}

void RegisterCameras(TypeRegistry& types) {
  types.AddEnum<DepthTextureMode>("DepthTextureMode",
                                  {{"None", DepthTextureMode::None}, {"Depth", DepthTextureMode::Depth}});
  using Member = CameraTargetGroup::Member;
  // Checks run before references to objects of the file are resolved, so this one looks at the two
  // numbers and says nothing about the object. A weight or radius of 0 is accepted.
  types.AddRecord<Member>("CameraTargetGroupMember")
      .Field("object", &Member::object)
      .Field("weight", &Member::weight)
      .Field("radius", &Member::radius)
      .Check([](const Member& m, CheckContext& c) {
        if (m.weight < 0) c.Problem("weight", "must be at least 0");
        if (m.radius < 0) c.Problem("radius", "must be at least 0");
      });

  // Cameras are registered by type alone, with no second type argument; the member record above
  // has to be spelled out because it is a plain value with no registration of its own elsewhere in
  // this helper.
  types.AddComponent<Camera>();
  types.AddComponent<VirtualCamera>();
  types.AddComponent<CameraFollowOffset>();
  types.AddComponent<CameraBrain>();
  types.AddComponent<CameraTargetGroup>();
  types.AddComponent<PositionConstraint>();
}

void RegisterUi(TypeRegistry& types) {
  // ScaleMode and the Image and TextLabel enums below are nested types, so their registry names
  // carry a word for their owner: "CanvasScaleMode", "ImageType", "TextAlignment".
  types.AddEnum<Canvas::ScaleMode>("CanvasScaleMode",
                                   {{"ConstantPixelSize", Canvas::ScaleMode::ConstantPixelSize},
                                    {"ScaleWithScreenSize", Canvas::ScaleMode::ScaleWithScreenSize}});
  types.AddEnum<Image::Type>("ImageType", {{"Simple", Image::Type::Simple}, {"Filled", Image::Type::Filled}});
  using A = TextLabel::Alignment;
  // All nine combinations of three rows and three columns are listed. The middle row and column
  // drop their word, so the centre of the left edge is "Left" and the middle of the top edge is
  // "Top".
  types.AddEnum<A>("TextAlignment", {{"TopLeft", A::TopLeft},
                                     {"Top", A::Top},
                                     {"TopRight", A::TopRight},
                                     {"Left", A::Left},
                                     {"Center", A::Center},
                                     {"Right", A::Right},
                                     {"BottomLeft", A::BottomLeft},
                                     {"Bottom", A::Bottom},
                                     {"BottomRight", A::BottomRight}});
  types.AddRecord<Sprite>("Sprite")
      .Field("texture", &Sprite::texture)
      .Field("uvRect", &Sprite::uvRect)
      .Field("pixelSize", &Sprite::pixelSize)
      .Field("border", &Sprite::border);
  // The record belongs to Selectable, which is not registered as a component here; Button is, with
  // Selectable as its second type argument.
  types.AddRecord<Selectable::Tints>("SelectableTints")
      .Field("normal", &Selectable::Tints::normal)
      .Field("pressed", &Selectable::Tints::pressed)
      .Field("disabled", &Selectable::Tints::disabled);

  types.AddComponent<Canvas>();
  types.AddComponent<RectTransform>();
  types.AddComponent<CanvasGroup>();
  // Image and TextLabel are registered with Graphic, Button with Selectable. Slider, for all that
  // it is a control too, is registered without a second type, as are the canvas and layout
  // components.
  types.AddComponent<Image, Graphic>();
  types.AddComponent<TextLabel, Graphic>();
  types.AddComponent<Button, Selectable>();
  types.AddComponent<Slider>();
  types.AddComponent<EventSystem>();
  types.AddComponent<OnScreenJoystick>();
}

// Records are registered from the inside out: keys, tracks, curves and events before the clip,
// then conditions, transitions and states before the layer. A new nested record belongs ahead of
// the one that holds it.
void RegisterAnimation(TypeRegistry& types) {
  // One enum serves both kinds of track, since the vector and the rotation track each have an
  // interpolation field.
  types.AddEnum<KeyInterpolation>(
      "KeyInterpolation", {{"Linear", KeyInterpolation::Linear}, {"Constant", KeyInterpolation::Constant}});
  using Mode = AnimatorConditionMode;
  types.AddEnum<Mode>("AnimatorConditionMode", {{"If", Mode::If},
                                                {"IfNot", Mode::IfNot},
                                                {"Greater", Mode::Greater},
                                                {"Less", Mode::Less},
                                                {"Equals", Mode::Equals},
                                                {"NotEquals", Mode::NotEquals}});
  using PT = AnimatorParameterType;
  types.AddEnum<PT>("AnimatorParameterType",
                    {{"Float", PT::Float}, {"Int", PT::Int}, {"Bool", PT::Bool}, {"Trigger", PT::Trigger}});
  using B = HumanBone;
  // The names come in left and right pairs apart from the trunk, head and jaw. There are none for
  // fingers, so content cannot name a finger bone through this enum. AvatarBone, registered near
  // the end, pairs a bone with a path.
  types.AddEnum<B>("HumanBone", {{"Hips", B::Hips},
                                 {"Spine", B::Spine},
                                 {"Chest", B::Chest},
                                 {"UpperChest", B::UpperChest},
                                 {"Neck", B::Neck},
                                 {"Head", B::Head},
                                 {"Jaw", B::Jaw},
                                 {"LeftEye", B::LeftEye},
                                 {"RightEye", B::RightEye},
                                 {"LeftShoulder", B::LeftShoulder},
                                 {"LeftUpperArm", B::LeftUpperArm},
                                 {"LeftLowerArm", B::LeftLowerArm},
                                 {"LeftHand", B::LeftHand},
                                 {"RightShoulder", B::RightShoulder},
                                 {"RightUpperArm", B::RightUpperArm},
                                 {"RightLowerArm", B::RightLowerArm},
                                 {"RightHand", B::RightHand},
                                 {"LeftUpperLeg", B::LeftUpperLeg},
                                 {"LeftLowerLeg", B::LeftLowerLeg},
                                 {"LeftFoot", B::LeftFoot},
                                 {"LeftToes", B::LeftToes},
                                 {"RightUpperLeg", B::RightUpperLeg},
                                 {"RightLowerLeg", B::RightLowerLeg},
                                 {"RightFoot", B::RightFoot},
                                 {"RightToes", B::RightToes}});

  using PositionKey = KeyframeTrack<glm::vec3>::Key;
  using RotationKey = KeyframeTrack<glm::quat>::Key;
  // Key is nested in the KeyframeTrack template, so the vector key and the rotation key are
  // different C++ types although their fields have the same names. Each needs its own registration
  // and registry name, and so do the two tracks.
  types.AddRecord<PositionKey>("Vector3Key")
      .Field("time", &PositionKey::time)
      .Field("value", &PositionKey::value);
  types.AddRecord<RotationKey>("RotationKey")
      .Field("time", &RotationKey::time)
      .Field("value", &RotationKey::value);
  types.AddRecord<KeyframeTrack<glm::vec3>>("Vector3Track")
      .Field("keys", &KeyframeTrack<glm::vec3>::keys)
      .Field("interpolation", &KeyframeTrack<glm::vec3>::interpolation);
  types.AddRecord<KeyframeTrack<glm::quat>>("RotationTrack")
      .Field("keys", &KeyframeTrack<glm::quat>::keys)
      .Field("interpolation", &KeyframeTrack<glm::quat>::interpolation);
  types.AddRecord<TransformCurve>("TransformCurve")
      .Field("path", &TransformCurve::path)
      .Field("position", &TransformCurve::position)
      .Field("rotation", &TransformCurve::rotation)
      .Field("scale", &TransformCurve::scale);
  // An event has one slot each for a string, a float and an int, registered side by side rather
  // than as a list of arguments.
  types.AddRecord<AnimationEvent>("AnimationEvent")
      .Field("time", &AnimationEvent::time)
      .Field("functionName", &AnimationEvent::functionName)
      .Field("stringParameter", &AnimationEvent::stringParameter)
      .Field("floatParameter", &AnimationEvent::floatParameter)
      .Field("intParameter", &AnimationEvent::intParameter);
  types.AddRecord<AnimationClip>("AnimationClip")
      .Field("name", &AnimationClip::name)
      .Field("length", &AnimationClip::length)
      .Field("loop", &AnimationClip::loop)
      .Field("curves", &AnimationClip::curves)
      .Field("events", &AnimationClip::events);
  // The three defaults are separate fields next to the type, so all of them exist whichever type
  // is chosen. A Trigger has no default field of its own.
  types.AddRecord<AnimatorParameter>("AnimatorParameter")
      .Field("name", &AnimatorParameter::name)
      .Field("type", &AnimatorParameter::type)
      .Field("defaultFloat", &AnimatorParameter::defaultFloat)
      .Field("defaultInt", &AnimatorParameter::defaultInt)
      .Field("defaultBool", &AnimatorParameter::defaultBool);
  types.AddRecord<AnimatorCondition>("AnimatorCondition")
      .Field("mode", &AnimatorCondition::mode)
      .Field("parameter", &AnimatorCondition::parameter)
      .Field("threshold", &AnimatorCondition::threshold);
  types.AddRecord<AnimatorTransition>("AnimatorTransition")
      .Field("destinationState", &AnimatorTransition::destinationState)
      .Field("conditions", &AnimatorTransition::conditions)
      .Field("hasExitTime", &AnimatorTransition::hasExitTime)
      .Field("exitTime", &AnimatorTransition::exitTime)
      .Field("duration", &AnimatorTransition::duration)
      .Field("hasFixedDuration", &AnimatorTransition::hasFixedDuration)
      .Field("offset", &AnimatorTransition::offset)
      .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
  // Kept in a variable for the same reason as the particle settings: clip goes through
  // AccessorField, and the remaining fields are added afterwards.
  auto state = types.AddRecord<AnimatorState>("AnimatorState");
  state.Field("name", &AnimatorState::name);
  // Authored inline; a state without one only holds time.
  AccessorField(
      state, "clip", [](const AnimatorState& s) { return s.clip ? *s.clip : AnimationClip{}; },
      [](AnimatorState& s, const AnimationClip& clip) {
        // The clip is held as shared and const, so a write makes a new copy and swaps the pointer;
        // whoever still holds the old clip keeps it unchanged. The getter returns an empty
        // AnimationClip for a null pointer, so reading a state without a clip is fine, but writing
        // that empty clip back leaves the pointer set.
        s.clip = std::make_shared<const AnimationClip>(clip);
      });
  state.Field("speed", &AnimatorState::speed)
      .Field("speedMultiplierParameter", &AnimatorState::speedMultiplierParameter)
      .Field("tag", &AnimatorState::tag)
      .Field("transitions", &AnimatorState::transitions);
  types.AddRecord<AnimatorLayer>("AnimatorLayer")
      .Field("name", &AnimatorLayer::name)
      .Field("defaultWeight", &AnimatorLayer::defaultWeight)
      .Field("states", &AnimatorLayer::states)
      .Field("anyStateTransitions", &AnimatorLayer::anyStateTransitions)
      .Field("defaultState", &AnimatorLayer::defaultState);
  types.AddRecord<AvatarBone>("AvatarBone").Field("bone", &AvatarBone::bone).Field("path", &AvatarBone::path);

  // The controller is registered as an asset type and the Animator as a component: the first lives
  // in a data asset file that the AssetCache loads once, the second sits on scene objects.
  types.AddAsset<AnimatorControllerAsset>("AnimatorController");
  types.AddComponent<Animator>();
}

}  // namespace

// The helpers above are in an unnamed namespace, so a new group of types reaches the registry only
// when it is called from here. RegisterContentTypes comes from another header and adds the content
// layer's own types to the same registry.
void RegisterEngineTypes(TypeRegistry& types) {
  RegisterContentTypes(types);
  RegisterPhysics(types);
  RegisterNavigation(types);
  RegisterRendering(types);
  RegisterCameras(types);
  RegisterUi(types);
  RegisterAnimation(types);
}

}  // namespace skyrend
