#include "platform/time/SystemClock.h"

#include <algorithm>
#include <ctime>

namespace skyrend {

DateTime SystemClock::Now() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return DateTime();
  // A leap second reads as 60; the calendar type has no room for it.
  return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                  std::min(local.tm_sec, 59));
}

}  // namespace skyrend
