/*
 * Turns a task's description and status into a TaskGoal by matching fixed English phrases, so a
 * change of wording must be made here too.
 */
#include "app/TaskGoal.h"

#include <cstdio>

namespace skyrend {

TaskGoal TaskGoal::Read(std::string_view description, std::string_view status) {
  TaskGoal goal;
  const std::string text(description);
  std::sscanf(std::string(status).c_str(), "%d / %d", &goal.done, &goal.target);
  int number = 0;
  char word[32] = {};
  if (std::sscanf(text.c_str(), "Kill %d level", &number) == 1) {
    goal.kind = Kind::Kill;
    goal.minLevel = number;
  } else if (text.starts_with("Sell ")) {
    goal.kind = Kind::Sell;
  } else if (text.starts_with("Upgrade radar to ")) {
    goal.kind = Kind::Radar;
  } else if (text.starts_with("Upgrade player to ")) {
    // Tested before the track pattern, whose %31s would otherwise take the "to" as a track name.
    goal.kind = Kind::UpgradeLevel;
  } else if (std::sscanf(text.c_str(), "Upgrade player %31s to", word) == 1) {
    goal.kind = Kind::UpgradeTrack;
    goal.track = word;
  }
  return goal;
}

}  // namespace skyrend
