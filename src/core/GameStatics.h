#pragma once
// The game's process-wide state, in one place so tests can reset it between cases: the start-up object's
// instance, the analytics profile of the run, the services the static analytics helpers report through and
// the one camera shake.
#include <memory>

#include "platform/scene/Handle.h"

namespace skyrend {

class CameraShake;
class OneTimeInitializer;
class PrefsStore;
class IProgressionAnalytics;
class IEventAnalytics;
class IClock;
class UserProfile;

struct AnalyticsServices {
  PrefsStore* prefs = nullptr;
  IProgressionAnalytics* progression = nullptr;
  IEventAnalytics* events = nullptr;
  const IClock* clock = nullptr;
};

class GameStatics {
 public:
  static GameStatics& Get();
  // Back to a fresh process: no start-up instance, a new profile, no services.
  static void Reset();

  bool oneTimeInitializerSet = false;
  Handle<OneTimeInitializer> oneTimeInitializer;
  AnalyticsServices analytics;
  std::unique_ptr<UserProfile> userProfile;  // made on first use, kept for the run
  Handle<CameraShake> cameraShake;           // reads as none once its camera has gone
};

}  // namespace skyrend
