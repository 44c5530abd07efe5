#pragma once
// Client of the event-and-profile analytics service.
#include <string>

#include "platform/analytics/AnalyticsFields.h"
#include "platform/analytics/UserProfile.h"

namespace skyrend {

class IEventAnalytics {
 public:
  virtual ~IEventAnalytics() = default;

  virtual void ReportEvent(const std::string& name, const AnalyticsFields& fields) = 0;
  // Applies the profile's attributes to the service's user and reports them.
  virtual void ReportUserProfile(const UserProfile& profile) = 0;
};

}  // namespace skyrend
