/*
 * Checks a repeating timer that is driven by explicit Update calls and announces each completed
 * interval through its Ticked event. Update adds time only while the timer is not paused, and a
 * tick starts the interval over before the handlers run. TickRecorder subscribes to the event and
 * notes the count and the time left as a handler sees it.
 */
#include "core/Timer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Errors.h"

namespace skyrend {
namespace {

// Counts ticks and records what a handler sees at the moment of the tick.
class TickRecorder {
 public:
  explicit TickRecorder(Timer& timer) : _timer(timer) {
    _timer.Ticked.Subscribe(this, &TickRecorder::OnTicked);
  }
  // Without this the timer would keep a handler to a destroyed object. The recorder holds a
  // reference, so it must be declared after its timer and thus be destroyed first.
  ~TickRecorder() { _timer.Ticked.Unsubscribe(this, &TickRecorder::OnTicked); }

  int ticks = 0;
  std::vector<TimeSpan> timeLeftSeen;

 private:
  void OnTicked() {
    ++ticks;
    timeLeftSeen.push_back(_timer.TimeLeft());
  }
  Timer& _timer;
};

TimeSpan Ms(int milliseconds) {
  return TimeSpan::FromMilliseconds(milliseconds);
}

TEST(TimerTest, DurationMustBePositive) {
  // NaN needs its own case because every ordered comparison with it is false, so a plain "duration
  // <= 0" check would let it through.
  for (float bad : {0.0f, -1.0f, std::nanf("")}) {
    try {
      Timer timer(bad);
      ADD_FAILURE() << "accepted duration " << bad;
    } catch (const ArgumentOutOfRangeError& e) {
      EXPECT_EQ(e.ParamName(), "duration");
    }
  }
  Timer timer(0.5f);
  EXPECT_FALSE(timer.IsPaused());
  EXPECT_EQ(timer.TimeLeft(), Ms(500));
}

TEST(TimerTest, TicksWhenElapsedTimeReachesTheDurationAndRestartsFromZero) {
  Timer timer(1.0f);
  TickRecorder recorder(timer);
  timer.Update(0.4f);
  timer.Update(0.4f);
  EXPECT_EQ(recorder.ticks, 0);
  timer.Update(0.4f);
  EXPECT_EQ(recorder.ticks, 1);
  EXPECT_EQ(timer.TimeLeft(), Ms(1000));  // the 0.2 s overshoot is dropped
}

TEST(TimerTest, AHugeStepTicksOnceAndAnExactStepTicks) {
  Timer timer(1.0f);
  TickRecorder recorder(timer);
  timer.Update(3.7f);
  EXPECT_EQ(recorder.ticks, 1);
  EXPECT_EQ(timer.TimeLeft(), Ms(1000));
  timer.Update(0.5f);
  timer.Update(0.5f);  // exactly the duration
  EXPECT_EQ(recorder.ticks, 2);
  for (int i = 0; i < 8; ++i) timer.Update(0.25f);  // keeps running after a tick
  // Eight steps of 0.25 s make 2 s and so two more ticks; 0.25 is exact in binary, so no rounding
  // can shift them.
  EXPECT_EQ(recorder.ticks, 4);
}

TEST(TimerTest, PauseFreezesAndStartResumes) {
  Timer timer(1.0f);
  TickRecorder recorder(timer);
  timer.Update(0.6f);
  timer.Pause();
  EXPECT_TRUE(timer.IsPaused());
  timer.Update(5.0f);
  EXPECT_EQ(recorder.ticks, 0);
  EXPECT_EQ(timer.TimeLeft(), Ms(400));
  timer.Start();
  timer.Update(0.4f);
  EXPECT_EQ(recorder.ticks, 1);
}

TEST(TimerTest, StopRestartsTheIntervalAndResetKeepsThePausedFlag) {
  Timer timer(1.0f);
  TickRecorder recorder(timer);
  timer.Update(0.6f);
  timer.Stop();
  EXPECT_TRUE(timer.IsPaused());
  EXPECT_EQ(timer.TimeLeft(), Ms(1000));
  // The timer is stopped, so these 2 s must neither tick nor count towards the next interval.
  timer.Update(2.0f);
  timer.Start();
  timer.Update(0.6f);
  EXPECT_EQ(recorder.ticks, 0);  // started again from 0, not from 0.6

  timer.Pause();
  timer.Reset();
  EXPECT_TRUE(timer.IsPaused());
  EXPECT_EQ(timer.TimeLeft(), Ms(1000));
  timer.Start();
  timer.Reset();
  EXPECT_FALSE(timer.IsPaused());
}

TEST(TimerTest, HandlersSeeAFullIntervalAndTheirStopIsNotUndone) {
  Timer timer(2.0f);
  TickRecorder recorder(timer);
  int handlerCalls = 0;
  // The address of the counter serves as the key under which the lambda is subscribed and later
  // removed.
  timer.Ticked.Subscribe(&handlerCalls, [&] {
    ++handlerCalls;
    timer.Stop();
  });
  timer.Update(2.5f);
  ASSERT_EQ(recorder.timeLeftSeen.size(), 1u);
  // The interval was already restarted when the handler ran, so it sees the full 2 s and not a
  // remainder of zero.
  EXPECT_EQ(recorder.timeLeftSeen[0], Ms(2000));
  // The restart comes before the handlers, so a Stop made inside one still holds after Update
  // returns.
  EXPECT_TRUE(timer.IsPaused());
  timer.Update(5.0f);
  EXPECT_EQ(handlerCalls, 1);
  timer.Ticked.Unsubscribe(&handlerCalls);
}

TEST(TimerTest, TimeLeftIsRoundedToTheMillisecond) {
  Timer timer(1.0f);
  timer.Update(0.3336f);
  EXPECT_EQ(timer.TimeLeft(), Ms(666));
  timer.Update(0.0002f);  // 0.6662 left
  EXPECT_EQ(timer.TimeLeft(), Ms(666));
  timer.Update(0.0007f);  // 0.6655 left, rounds up
  EXPECT_EQ(timer.TimeLeft().Ticks() % TimeSpan::TicksPerMillisecond, 0);
  // 0.6655 s lies on the border between 665 and 666 ms and float sums may fall on either side, so
  // both are accepted; the check before this one still requires whole milliseconds.
  EXPECT_NEAR(timer.TimeLeft().TotalMilliseconds(), 665.5, 0.5 + 1e-9);
}

}  // namespace
}  // namespace skyrend
