/*
 * Counts play time in steps of one second and reports the total when it reaches a mark. Frame
 * times add up until a second is full; then the total grows, is saved as text and is compared with
 * the mark worked out before the step. OnStart loads the saved total that the frames build on.
 */
#include "core/PlayTimeLogger.h"

#include "core/AnalyticsExtensions.h"
#include "core/SavedValue.h"
#include "platform/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/World.h"

namespace skyrend {

namespace {
const std::string ZeroSpanText = TimeSpan().ToString();
}

std::string PlayTimeLogger::GetAllPlayTime() const {
  return ReadSavedText(GetWorld().RequireService<PrefsStore>(), AllPlayTimeKey, ZeroSpanText);
}

void PlayTimeLogger::SetAllPlayTime(const std::string& value) {
  GetWorld().RequireService<PrefsStore>().SetString(AllPlayTimeKey, value);
}

void PlayTimeLogger::OnStart() {
  const std::string stored = GetAllPlayTime();
  // Saved text can be hand-edited or cut short by a crash: start from zero rather than stop the game.
  if (auto parsed = TimeSpan::TryParse(stored)) {
    _time = *parsed;
  } else {
    Log::Warning("saved \"{}\" holds '{}', not a time span; counting play time from {}", AllPlayTimeKey,
                 stored, ZeroSpanText);
    _time = TimeSpan();
  }
}

void PlayTimeLogger::OnFrame(float dt) {
  _elapsedTime += dt;
  if (_elapsedTime < DelayBetweenAddIntervalInSeconds) return;

  const double minutesBefore = _time.TotalMinutes();
  // Below 10 minutes the marks are 1 minute apart, from then on 5.
  const int interval =
      minutesBefore >= TimeAfterChangeIntervalInMinutes ? SecondIntervalInMinutes : FirstIntervalInMinutes;
  const int m = static_cast<int>(minutesBefore);
  // The next multiple of the interval above the whole minutes so far: 7 with interval 1 gives 8,
  // and 12 with interval 5 gives 12 - 2 + 5 = 15.
  const int nextMark = m - (m % interval) + interval;

  _elapsedTime = 0;
  if (_full) return;
  const TimeSpan second = TimeSpan::FromSeconds(1);
  // Subtracts from the maximum instead of adding to the total, so the test itself cannot overflow.
  if (_time.Ticks() > TimeSpan::MaxValue().Ticks() - second.Ticks()) {
    _full = true;
    Log::Warning("saved \"{}\" has reached the longest span it can hold ({}); play time is no longer counted",
                 AllPlayTimeKey, _time.ToString());
    return;
  }
  _time = _time + second;
  SetAllPlayTime(_time.ToString());

  // Once 15 is reached, the next step works out 20 as its mark, so 15 is not reported again.
  if (_time.TotalMinutes() >= nextMark)
    AnalyticsExtensions::LogTime(GetWorld(), static_cast<int>(_time.TotalMinutes()));
}

}  // namespace skyrend
