/*
 * Builds the game's reports and hands them to the analytics services found in the given world.
 * Game start, level start and spending go to the progression client and then, with the same
 * fields, to the event client, while play time goes to the event client alone. Profile values are
 * set on one process-wide object that is then reported whole. The purchase count and the
 * registration day pass through the preference store and are read with the checking readers, so a
 * damaged entry still yields a usable value.
 */
#include "core/AnalyticsExtensions.h"

#include "core/Constants.h"
#include "core/GameStatics.h"
#include "core/SavedValue.h"
#include "platform/Log.h"
#include "platform/analytics/AnalyticsFields.h"
#include "platform/analytics/IEventAnalytics.h"
#include "platform/analytics/IProgressionAnalytics.h"
#include "platform/analytics/UserProfile.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/World.h"
#include "platform/time/IClock.h"

namespace skyrend {

namespace {
// Used both to write the registration day and to parse it back. With another pattern, days already
// saved could fail to parse, and those players would be counted from today.
constexpr const char* DayFormat = "dd.MM.yy";
}

// Made on the first call, and again on the first call after GameStatics::Reset. GameStatics owns
// the object, so a reference kept across a Reset would dangle; fetch it anew for each report.
UserProfile& AnalyticsExtensions::Profile() {
  auto& profile = GameStatics::Get().userProfile;
  if (!profile) profile = std::make_unique<UserProfile>();
  return *profile;
}

int AnalyticsExtensions::SoftSpents(const World& world) {
  return ReadSavedCount(world.RequireService<PrefsStore>(), Constants::SoftSpentsKey);
}
void AnalyticsExtensions::SetSoftSpents(const World& world, int value) {
  world.RequireService<PrefsStore>().SetInt(Constants::SoftSpentsKey, value);
}

void AnalyticsExtensions::InitializeProgression(const World& world) {
  world.RequireService<IProgressionAnalytics>().Initialize();
}

void AnalyticsExtensions::SendGameStartEvent(const World& world, int sessionsCount) {
  // All asked for first: a world short of one reports nothing rather than half.
  PrefsStore& prefs = world.RequireService<PrefsStore>();
  IProgressionAnalytics& progression = world.RequireService<IProgressionAnalytics>();
  IEventAnalytics& events = world.RequireService<IEventAnalytics>();
  const IClock& clock = world.RequireService<IClock>();
  AnalyticsFields fields;
  fields.Set("count", sessionsCount);
  progression.NewProgressionEvent(ProgressionStatus::Start, "game_start", fields, false);
  events.ReportEvent("game_start", fields);

  const DateTime now = clock.Now();
  const std::string today = now.Format(DayFormat);
  // Written only while the key is absent, so later starts keep the first day. The read below still
  // needs a fallback, because a number saved under this key is not accepted as text.
  if (!prefs.HasKey(Constants::RegistrationDayKey)) prefs.SetString(Constants::RegistrationDayKey, today);
  const std::string stored = ReadSavedText(prefs, Constants::RegistrationDayKey, today);
  // A hand-edited or cut-short value must not stop the game at start-up: count from today instead.
  std::optional<DateTime> registration = DateTime::TryParseExact(stored, DayFormat);
  if (!registration) {
    Log::Warning("saved \"{}\" holds '{}', not a date of the form {}; counting days from today",
                 Constants::RegistrationDayKey, stored, DayFormat);
    registration = now.Date();
  }

  UserProfile& profile = Profile();
  profile.SetCustomNumber("session_count", sessionsCount);
  profile.SetCustomStringIfUndefined("reg_day", today);
  // Both sides are cut to their dates, so calendar days are counted, not spans of 24 hours: a
  // first start at 23:00 and another at 01:00 the next night give 1. The first day gives 0, and a
  // saved day later than today gives a negative number.
  profile.SetCustomNumber("days_in_game", static_cast<double>((now.Date() - registration->Date()).Days()));
  events.ReportUserProfile(profile);
}

void AnalyticsExtensions::SendLevelStartEvent(const World& world, int levelNumber) {
  IProgressionAnalytics& progression = world.RequireService<IProgressionAnalytics>();
  IEventAnalytics& events = world.RequireService<IEventAnalytics>();
  AnalyticsFields fields;
  fields.Set("level", levelNumber);
  progression.NewProgressionEvent(ProgressionStatus::Start, "level_start", fields, false);
  events.ReportEvent("level_start", fields);
}

void AnalyticsExtensions::SendSoftSpentEvent(const World& world, const std::string& name, int price) {
  IProgressionAnalytics& progression = world.RequireService<IProgressionAnalytics>();
  IEventAnalytics& events = world.RequireService<IEventAnalytics>();
  AnalyticsFields fields;
  fields.Set("type", std::string("Upgrade"));
  fields.Set("name", name);
  fields.Set("amount", price);
  // The new count is saved before either client is called, and the report includes this purchase:
  // a saved 4 is sent as 5. At INT_MAX the count stays where it is.
  const int n = SaturatingAdd(SoftSpents(world), 1);
  SetSoftSpents(world, n);
  fields.Set("count", n);
  progression.NewProgressionEvent(ProgressionStatus::Start, "soft_spent", fields, false);
  events.ReportEvent("soft_spent", fields);
}

// Sends the whole profile, so values set earlier in the run, such as the session count, go out
// again with the new amount.
void AnalyticsExtensions::UpdateUserSoft(const World& world, int currentValue) {
  IEventAnalytics& events = world.RequireService<IEventAnalytics>();
  UserProfile& profile = Profile();
  profile.SetCustomNumber("current_soft", currentValue);
  events.ReportUserProfile(profile);
}

void AnalyticsExtensions::LogTime(const World& world, int timeTotalMinutes) {
  AnalyticsFields fields;
  fields.Set("elapsed_minutes", timeTotalMinutes);
  world.RequireService<IEventAnalytics>().ReportEvent("play_time", fields);
}

}  // namespace skyrend
