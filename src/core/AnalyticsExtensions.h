#pragma once
// The one way every analytics report leaves the game. It also keeps the two counters the reports need
// (upgrade purchases and the registration day) in the preference store.
#include <string>

#include "core/GameStatics.h"

namespace skyrend {

class AnalyticsExtensions {
 public:
  // The app binds the store, the two services and the clock once at start (tests per case).
  static void Bind(const AnalyticsServices& services);
  // The progression service's one-time set-up, before its first event.
  static void InitializeProgression();

  static void SendGameStartEvent(int sessionsCount);
  static void SendLevelStartEvent(int levelNumber);
  static void SendSoftSpentEvent(const std::string& name, int price);
  static void UpdateUserSoft(int currentValue);
  static void LogTime(int timeTotalMinutes);

 private:
  static int SoftSpents();
  static void SetSoftSpents(int value);
  static UserProfile& Profile();
  static const AnalyticsServices& Services();
};

}  // namespace skyrend
