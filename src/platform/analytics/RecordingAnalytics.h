#pragma once
// An analytics client for tests: keeps every call with its arguments, in the order made.
#include <string>
#include <vector>

#include "platform/analytics/IEventAnalytics.h"
#include "platform/analytics/IProgressionAnalytics.h"

namespace skyrend {

class RecordingAnalytics final : public IProgressionAnalytics, public IEventAnalytics {
 public:
  enum class CallKind { Initialize, ProgressionEvent, Event, UserProfile };
  struct Call {
    CallKind kind = CallKind::Initialize;
    std::string name;                                     // ProgressionEvent and Event
    ProgressionStatus status = ProgressionStatus::Start;  // ProgressionEvent
    AnalyticsFields fields;                               // ProgressionEvent and Event
    bool mergeFields = false;                             // ProgressionEvent
    UserProfile profile;                                  // UserProfile: a copy as it was when reported
  };

  void Initialize() override;
  void NewProgressionEvent(ProgressionStatus status, const std::string& eventName,
                           const AnalyticsFields& fields, bool mergeFields) override;
  void ReportEvent(const std::string& name, const AnalyticsFields& fields) override;
  void ReportUserProfile(const UserProfile& profile) override;

  const std::vector<Call>& Calls() const { return _calls; }
  void Clear() { _calls.clear(); }

  // One line per call, for readable expectations:
  //   initialize
  //   progression start soft_spent type="Upgrade" name="Health" amount=20 count=3 merge=false
  //   event play_time elapsed_minutes=10
  //   profile session_count=3 reg_day="23.12.26"
  std::vector<std::string> Transcript() const;

 private:
  std::vector<Call> _calls;
};

}  // namespace skyrend
