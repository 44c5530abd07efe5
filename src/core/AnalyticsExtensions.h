#pragma once
// The one way every analytics report leaves the game. It also keeps the two counters the reports need
// (upgrade purchases and the registration day) in the preference store. The store, both analytics clients
// and the clock are the world's services, set by the host (tests per case); only the profile of the run is
// process-wide.
#include <string>

namespace skyrend {

class World;
class UserProfile;

class AnalyticsExtensions {
 public:
  // The progression service's one-time set-up, before its first event.
  static void InitializeProgression(const World& world);

  static void SendGameStartEvent(const World& world, int sessionsCount);
  static void SendLevelStartEvent(const World& world, int levelNumber);
  static void SendSoftSpentEvent(const World& world, const std::string& name, int price);
  static void UpdateUserSoft(const World& world, int currentValue);
  static void LogTime(const World& world, int timeTotalMinutes);

 private:
  static int SoftSpents(const World& world);
  static void SetSoftSpents(const World& world, int value);
  static UserProfile& Profile();
};

}  // namespace skyrend
