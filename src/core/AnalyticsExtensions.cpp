#include "core/AnalyticsExtensions.h"

#include "core/Constants.h"
#include "core/SavedValue.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/analytics/AnalyticsFields.h"
#include "platform/analytics/IEventAnalytics.h"
#include "platform/analytics/IProgressionAnalytics.h"
#include "platform/analytics/UserProfile.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/time/IClock.h"

namespace skyrend {

namespace {
constexpr const char* DayFormat = "dd.MM.yy";
}

void AnalyticsExtensions::Bind(const AnalyticsServices& services) {
  GameStatics::Get().analytics = services;
}

const AnalyticsServices& AnalyticsExtensions::Services() {
  const AnalyticsServices& s = GameStatics::Get().analytics;
  if (!s.prefs || !s.progression || !s.events || !s.clock)
    throw InvalidOperationError("analytics used before the store, services and clock were bound");
  return s;
}

UserProfile& AnalyticsExtensions::Profile() {
  auto& profile = GameStatics::Get().userProfile;
  if (!profile) profile = std::make_unique<UserProfile>();
  return *profile;
}

int AnalyticsExtensions::SoftSpents() {
  return ReadSavedCount(*Services().prefs, Constants::SoftSpentsKey);
}
void AnalyticsExtensions::SetSoftSpents(int value) {
  Services().prefs->SetInt(Constants::SoftSpentsKey, value);
}

void AnalyticsExtensions::InitializeProgression() {
  Services().progression->Initialize();
}

void AnalyticsExtensions::SendGameStartEvent(int sessionsCount) {
  const AnalyticsServices& s = Services();
  AnalyticsFields fields;
  fields.Set("count", sessionsCount);
  s.progression->NewProgressionEvent(ProgressionStatus::Start, "game_start", fields, false);
  s.events->ReportEvent("game_start", fields);

  const DateTime now = s.clock->Now();
  const std::string today = now.Format(DayFormat);
  if (!s.prefs->HasKey(Constants::RegistrationDayKey))
    s.prefs->SetString(Constants::RegistrationDayKey, today);
  const std::string stored = ReadSavedText(*s.prefs, Constants::RegistrationDayKey, today);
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
  profile.SetCustomNumber("days_in_game", static_cast<double>((now.Date() - registration->Date()).Days()));
  s.events->ReportUserProfile(profile);
}

void AnalyticsExtensions::SendLevelStartEvent(int levelNumber) {
  const AnalyticsServices& s = Services();
  AnalyticsFields fields;
  fields.Set("level", levelNumber);
  s.progression->NewProgressionEvent(ProgressionStatus::Start, "level_start", fields, false);
  s.events->ReportEvent("level_start", fields);
}

void AnalyticsExtensions::SendSoftSpentEvent(const std::string& name, int price) {
  const AnalyticsServices& s = Services();
  AnalyticsFields fields;
  fields.Set("type", std::string("Upgrade"));
  fields.Set("name", name);
  fields.Set("amount", price);
  const int n = SaturatingAdd(SoftSpents(), 1);
  SetSoftSpents(n);
  fields.Set("count", n);
  s.progression->NewProgressionEvent(ProgressionStatus::Start, "soft_spent", fields, false);
  s.events->ReportEvent("soft_spent", fields);
}

void AnalyticsExtensions::UpdateUserSoft(int currentValue) {
  UserProfile& profile = Profile();
  profile.SetCustomNumber("current_soft", currentValue);
  Services().events->ReportUserProfile(profile);
}

void AnalyticsExtensions::LogTime(int timeTotalMinutes) {
  AnalyticsFields fields;
  fields.Set("elapsed_minutes", timeTotalMinutes);
  Services().events->ReportEvent("play_time", fields);
}

}  // namespace skyrend
