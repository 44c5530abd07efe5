#include "core/Timer.h"

#include <cmath>

#include "platform/Errors.h"

namespace skyrend {

Timer::Timer(float duration) : _duration(duration) {
  // Written so that NaN is refused too.
  if (!(duration > 0.0f)) throw ArgumentOutOfRangeError("duration");
}

void Timer::Start() {
  _isPaused = false;
}

void Timer::Pause() {
  _isPaused = true;
}

void Timer::Reset() {
  _time = 0.0f;
}

void Timer::Stop() {
  _isPaused = true;
  _time = 0.0f;
}

void Timer::Update(float deltaTime) {
  if (_isPaused) return;
  _time += deltaTime;
  if (_time < _duration) return;
  _time = 0.0f;
  Ticked.Raise();
}

TimeSpan Timer::TimeLeft() const {
  double milliseconds = std::round(static_cast<double>(_duration - _time) * 1000.0);
  // An absurd duration (or a NaN step) must not make a read-only query throw: saturate instead.
  constexpr double Limit = static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond);
  if (std::isnan(milliseconds)) return TimeSpan::Zero();
  if (milliseconds >= Limit) return TimeSpan::MaxValue();
  if (milliseconds <= -Limit) return TimeSpan::MinValue();
  return TimeSpan(static_cast<int64_t>(milliseconds) * TimeSpan::TicksPerMillisecond);
}

}  // namespace skyrend
