#include "platform/anim/HumanBone.h"

#include <array>

namespace skyrend {
namespace {

constexpr std::array<const char*, static_cast<size_t>(HumanBone::Count)> kNames = {
    "Hips",          "Spine",         "Chest",         "UpperChest",    "Neck",
    "Head",          "Jaw",           "LeftEye",       "RightEye",      "LeftShoulder",
    "LeftUpperArm",  "LeftLowerArm",  "LeftHand",      "RightShoulder", "RightUpperArm",
    "RightLowerArm", "RightHand",     "LeftUpperLeg",  "LeftLowerLeg",  "LeftFoot",
    "LeftToes",      "RightUpperLeg", "RightLowerLeg", "RightFoot",     "RightToes"};

}  // namespace

const char* ToString(HumanBone bone) {
  const auto i = static_cast<size_t>(bone);
  return i < kNames.size() ? kNames[i] : "?";
}

std::optional<HumanBone> ParseHumanBone(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (name == kNames[i]) return static_cast<HumanBone>(i);
  }
  return std::nullopt;
}

}  // namespace skyrend
