#include "core/OneTimeInitializer.h"

#include "core/AnalyticsExtensions.h"
#include "core/Constants.h"
#include "core/GameStatics.h"
#include "core/IStartableLevel.h"
#include "core/SavedValue.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/World.h"

namespace skyrend {

void OneTimeInitializer::OnCreate() {
  GameStatics& statics = GameStatics::Get();
  if (statics.oneTimeInitializerSet) {
    GetWorld().Destroy(&Owner());
    return;
  }
  statics.oneTimeInitializerSet = true;
  statics.oneTimeInitializer = this;
  _isInstance = true;
  GetWorld().MarkPersistent(Owner());
  GetWorld().Time().targetFrameRate = TargetFrameRate;
  PrefsStore& prefs = GetWorld().RequireService<PrefsStore>();
  prefs.SetInt(Constants::SessionsCountKey,
               SaturatingAdd(ReadSavedCount(prefs, Constants::SessionsCountKey), 1));
}

void OneTimeInitializer::OnStart() {
  // A copy that lost the start-up race is on its way out and must not report a second start.
  if (!_isInstance) return;
  AnalyticsExtensions::InitializeProgression(GetWorld());
  AnalyticsExtensions::SendGameStartEvent(
      GetWorld(), GetWorld().RequireService<PrefsStore>().GetInt(Constants::SessionsCountKey, 0));
  // Started inside a level scene: nothing else will start it. On a normal start the levels map is still
  // loading the level and starts it once it is there.
  if (IStartableLevel* level = GetWorld().FindObjectOfType<IStartableLevel>()) level->GameStarted();
}

}  // namespace skyrend
