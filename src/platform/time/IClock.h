#pragma once
// Where "now" comes from, so that date-dependent logic can be tested with a clock the test sets.
#include "platform/time/DateTime.h"

namespace skyrend {

class IClock {
 public:
  virtual ~IClock() = default;
  // The local date and time.
  virtual DateTime Now() const = 0;
};

}  // namespace skyrend
