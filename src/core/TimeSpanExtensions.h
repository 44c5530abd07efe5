#pragma once
// Compact countdown text.
#include <string>

#include "platform/time/TimeSpan.h"

namespace skyrend::extensions {

class TimeSpanExtensions {
 public:
  TimeSpanExtensions() = delete;

  // The hours (0-23; whole days are dropped), minutes and seconds components that are above 0, each as
  // "<n>h ", "<n>m ", "<n>s " in that order: 1 h 0 min 5 s gives "1h 5s ". Spans under a second, zero and
  // negative spans give "".
  static std::string ToCustomString(TimeSpan span);
};

}  // namespace skyrend::extensions
