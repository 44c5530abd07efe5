#pragma once
// A clock that reads whatever it was last set to: for tests and for replays that must not depend on the day.
#include "platform/time/IClock.h"

namespace skyrend {

class ManualClock final : public IClock {
 public:
  explicit ManualClock(DateTime now = DateTime()) : _now(now) {}

  DateTime Now() const override { return _now; }
  void SetNow(DateTime now) { _now = now; }
  void Advance(TimeSpan span) { _now = _now + span; }

 private:
  DateTime _now;
};

}  // namespace skyrend
