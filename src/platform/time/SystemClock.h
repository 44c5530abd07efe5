#pragma once
// The machine's local wall-clock time, to the second.
#include "platform/time/IClock.h"

namespace skyrend {

class SystemClock final : public IClock {
 public:
  DateTime Now() const override;
};

}  // namespace skyrend
