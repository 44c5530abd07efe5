#pragma once
// What the current task asks of the player, read from its text as the task view shows it
// ("Kill 1 level 3 enemies", "Sell 5 barrels", "Upgrade player Damage to 2 level", "Upgrade player to 3
// level", "Upgrade radar to 2 level") and its status ("1 / 3").
#include <string>
#include <string_view>

namespace skyrend {

struct TaskGoal {
  enum class Kind { None, Kill, Sell, UpgradeTrack, UpgradeLevel, Radar };
  Kind kind = Kind::None;
  int minLevel = 1;   // Kill: the lowest creature level that counts
  std::string track;  // UpgradeTrack: "Health", "Damage", "Cargo" or "Speed"
  int done = 0;
  int target = 0;

  // A text it does not know reads as Kind::None.
  static TaskGoal Read(std::string_view description, std::string_view status);
};

}  // namespace skyrend
