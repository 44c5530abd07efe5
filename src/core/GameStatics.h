#pragma once
// The game's process-wide state, in one place so tests can reset it between cases: the start-up object's
// instance and the analytics profile of the run. Everything a world provides (the store, the analytics
// clients, the clock, the camera shake) is reached through that world, never kept here.
#include <memory>

#include "platform/scene/Handle.h"

namespace skyrend {

class OneTimeInitializer;
class UserProfile;

class GameStatics {
 public:
  static GameStatics& Get();
  // Back to a fresh process: no start-up instance, a new profile.
  static void Reset();

  bool oneTimeInitializerSet = false;
  Handle<OneTimeInitializer> oneTimeInitializer;
  std::unique_ptr<UserProfile> userProfile;  // made on first use, kept for the run
};

}  // namespace skyrend
