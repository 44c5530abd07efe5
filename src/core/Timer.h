#pragma once
// The game's repeating countdown. Its owner steps it by hand (as a rule once per frame); each time the
// elapsed time reaches the duration the timer starts the next interval from zero and raises Ticked.
#include "platform/Event.h"
#include "platform/time/TimeSpan.h"

namespace skyrend {

class Timer {
 public:
  // Raised after the elapsed time has been zeroed, so a handler sees a full interval ahead and may Stop,
  // Pause or Reset the timer without being undone.
  Event<> Ticked;

  // Throws ArgumentOutOfRangeError("duration") unless duration (seconds) is greater than 0. The new timer
  // runs.
  explicit Timer(float duration);

  // Resumes from the elapsed time reached so far.
  void Start();
  // Freezes the elapsed time.
  void Pause();
  // Restarts the interval; leaves the paused flag alone.
  void Reset();
  // Pauses and restarts the interval.
  void Stop();
  // Advances by deltaTime seconds unless paused; at most one tick per call, and the overshoot is dropped.
  void Update(float deltaTime);

  // The duration minus the elapsed time, rounded to the millisecond.
  TimeSpan TimeLeft() const;
  bool IsPaused() const { return _isPaused; }
  float Duration() const { return _duration; }

 private:
  float _duration;
  float _time = 0.0f;
  bool _isPaused = false;
};

}  // namespace skyrend
