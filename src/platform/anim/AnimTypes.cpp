/*
 * Describes the animation types to a TypeRegistry, so that content can refer to them and their
 * members by name. A single function does it, working from the smallest parts up: enums first,
 * then keys, tracks, curves and events, the clip, the animator's parameters, conditions,
 * transitions, states and layers, and last the controller asset and the Animator component. Most
 * fields are bound straight to a data member; a state's clip goes through a getter and setter
 * because it is held by pointer.
 */
#include "platform/anim/AnimTypes.h"

#include <memory>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerAsset.h"
#include "platform/content/AccessorField.h"
#include "platform/content/TypeRegistry.h"

namespace skyrend {

void RegisterAnimTypes(TypeRegistry& types) {
  // The quoted names are what the registry is given and are separate from the C++ identifiers.
  // Renaming an enumerator or member in code leaves them as they are, while changing a string here
  // changes the name content has to use.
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
  // HumanBone::Count is left out on purpose: it sizes the path array in AnimationAvatar, and
  // SetBonePath throws for it, so it must not be offered as a bone. A bone added to the enum needs
  // an entry here before content can name it.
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
  // Key and track types come from a template, and each instantiation is a distinct C++ type. The
  // vec3 and quat versions therefore need their own records and their own names, although their
  // fields are the same.
  types.AddRecord<PositionKey>("Vector3Key")
      .Field("time", &PositionKey::time)
      .Field("value", &PositionKey::value);
  types.AddRecord<RotationKey>("RotationKey")
      .Field("time", &RotationKey::time)
      .Field("value", &RotationKey::value);
  // Interpolation is a field of the track, not of the key, so one mode covers all the keys in a
  // track.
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
  types.AddRecord<AnimationEvent>("AnimationEvent")
      .Field("time", &AnimationEvent::time)
      .Field("functionName", &AnimationEvent::functionName)
      .Field("stringParameter", &AnimationEvent::stringParameter)
      .Field("floatParameter", &AnimationEvent::floatParameter)
      .Field("intParameter", &AnimationEvent::intParameter);
  // The length is bound as a plain member; nothing here derives it from the key times or checks it
  // against them.
  types.AddRecord<AnimationClip>("AnimationClip")
      .Field("name", &AnimationClip::name)
      .Field("length", &AnimationClip::length)
      .Field("loop", &AnimationClip::loop)
      .Field("curves", &AnimationClip::curves)
      .Field("events", &AnimationClip::events);
  // All three defaults are registered whatever the parameter's type is.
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
  // The flags hasExitTime and hasFixedDuration are fields separate from exitTime and duration, so
  // a number can be present while its flag is off.
  types.AddRecord<AnimatorTransition>("AnimatorTransition")
      .Field("destinationState", &AnimatorTransition::destinationState)
      .Field("conditions", &AnimatorTransition::conditions)
      .Field("hasExitTime", &AnimatorTransition::hasExitTime)
      .Field("exitTime", &AnimatorTransition::exitTime)
      .Field("duration", &AnimatorTransition::duration)
      .Field("hasFixedDuration", &AnimatorTransition::hasFixedDuration)
      .Field("offset", &AnimatorTransition::offset)
      .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
  // The builder is kept in a variable because AccessorField is a free function that takes it as an
  // argument, which breaks the usual chain of Field calls. The clip still lands between name and
  // speed.
  auto state = types.AddRecord<AnimatorState>("AnimatorState");
  state.Field("name", &AnimatorState::name);
  // Authored inline; a state without one only holds time.
  AccessorField(
      state, "clip", [](const AnimatorState& s) { return s.clip ? *s.clip : AnimationClip{}; },
      [](AnimatorState& s, const AnimationClip& clip) {
        // Makes a new clip and repoints the state, so other holders of the old pointer keep the
        // clip they had. Setting an empty clip still leaves the pointer non-null, whereas the
        // getter turns a null pointer into a default clip.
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
  // Pairs a bone with a transform path, the two values that AnimationAvatar::SetBonePath takes.
  types.AddRecord<AvatarBone>("AvatarBone").Field("bone", &AvatarBone::bone).Field("path", &AvatarBone::path);

  // The asset's registered name drops the class's "Asset" suffix. The component is registered by
  // type alone, with no name passed here, and neither call lists fields.
  types.AddAsset<AnimatorControllerAsset>("AnimatorController");
  types.AddComponent<Animator>();
}

}  // namespace skyrend
