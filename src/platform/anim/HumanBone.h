#pragma once
// The bones of a humanoid skeleton that game code may ask an animator for (a ragdoll wants the hips).
#include <optional>
#include <string_view>

namespace skyrend {

enum class HumanBone {
  Hips,
  Spine,
  Chest,
  UpperChest,
  Neck,
  Head,
  Jaw,
  LeftEye,
  RightEye,
  LeftShoulder,
  LeftUpperArm,
  LeftLowerArm,
  LeftHand,
  RightShoulder,
  RightUpperArm,
  RightLowerArm,
  RightHand,
  LeftUpperLeg,
  LeftLowerLeg,
  LeftFoot,
  LeftToes,
  RightUpperLeg,
  RightLowerLeg,
  RightFoot,
  RightToes,
  Count
};

// "Hips", "LeftUpperArm", ...: the names content files use.
const char* ToString(HumanBone bone);
std::optional<HumanBone> ParseHumanBone(std::string_view name);

}  // namespace skyrend
