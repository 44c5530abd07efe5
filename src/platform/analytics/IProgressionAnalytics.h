#pragma once
// Client of the progression-event analytics service.
#include <string>

#include "platform/analytics/AnalyticsFields.h"
#include "platform/analytics/ProgressionStatus.h"

namespace skyrend {

class IProgressionAnalytics {
 public:
  virtual ~IProgressionAnalytics() = default;

  // Called once, before the first event.
  virtual void Initialize() = 0;
  virtual void NewProgressionEvent(ProgressionStatus status, const std::string& eventName,
                                   const AnalyticsFields& fields, bool mergeFields) = 0;
};

}  // namespace skyrend
