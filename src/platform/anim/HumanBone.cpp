/*
 * Converts humanoid bones to and from their content-file names through one table indexed by the
 * enum value, so both directions agree.
 */
#include "platform/anim/HumanBone.h"

#include <array>

namespace skyrend {
namespace {

// Entries must follow the enum's order. A missing one would leave a null pointer at the end, which
// ParseHumanBone would then compare against.
constexpr std::array<const char*, static_cast<size_t>(HumanBone::Count)> Names = {
    "Hips",          "Spine",         "Chest",         "UpperChest",    "Neck",
    "Head",          "Jaw",           "LeftEye",       "RightEye",      "LeftShoulder",
    "LeftUpperArm",  "LeftLowerArm",  "LeftHand",      "RightShoulder", "RightUpperArm",
    "RightLowerArm", "RightHand",     "LeftUpperLeg",  "LeftLowerLeg",  "LeftFoot",
    "LeftToes",      "RightUpperLeg", "RightLowerLeg", "RightFoot",     "RightToes"};

}  // namespace

const char* ToString(HumanBone bone) {
  const auto i = static_cast<size_t>(bone);
  // A negative value wraps to a huge index, so this one test covers both ends.
  return i < Names.size() ? Names[i] : "?";
}

std::optional<HumanBone> ParseHumanBone(std::string_view name) {
  for (size_t i = 0; i < Names.size(); ++i) {
    if (name == Names[i]) return static_cast<HumanBone>(i);
  }
  return std::nullopt;
}

}  // namespace skyrend
