/*
 * Holds the single statics object, built on the first Get call, and clears its members on Reset.
 */
#include "core/GameStatics.h"

#include "platform/analytics/UserProfile.h"

namespace skyrend {

GameStatics& GameStatics::Get() {
  static GameStatics statics;
  return statics;
}

void GameStatics::Reset() {
  GameStatics& s = Get();
  s.oneTimeInitializerSet = false;
  s.oneTimeInitializer.Reset();
  s.userProfile.reset();
}

}  // namespace skyrend
