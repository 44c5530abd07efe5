/*
 * Checks how a sequence lays tweens, pauses, callbacks and other sequences on a timeline and then
 * plays them. A test builds the timeline, compares its duration, steps the manager by hand or
 * through a frame clock, and compares logged event times and final values with the plan. Append
 * places an item at the end, Join beside the item placed just before it, and Insert at a given
 * time. Building must be finished before the first update, as a started sequence takes no more
 * items. Several tests replay whole animations, so that overlapping tweens on one value are
 * covered too.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/tween/TweenManager.h"

namespace skyrend {
namespace {

using tweentest::EventLog;
using tweentest::Prop;
using tweentest::Stepper;

// A tween that logs when it starts and completes.
Tween& Marked(TweenManager& manager, Prop<float>& prop, EventLog& log, const std::string& name,
              float duration, float end = 1.0f) {
  // Linear keeps the value proportional to time. The tween comes back by reference, so a caller
  // can still add settings such as a delay before placing it.
  return manager.To(prop.Getter(), prop.Setter(), end, duration)
      .SetEase(Ease::Linear)
      .OnStart(log.Mark(name + ".start"))
      .OnComplete(log.Mark(name + ".end"));
}

TEST(TweenSequenceTest, AppendJoinAndInsertPlaceItemsOnTheTimeline) {
  TweenManager manager;
  Stepper clock(manager);
  EventLog log(clock);
  Prop<float> a, b, c, d, e;
  TweenSequence& s = manager.Sequence();
  s.Append(Marked(manager, a, log, "a", 0.5f))                    // 0 .. 0.5
      .Join(Marked(manager, b, log, "b", 0.2f))                   // beside a: 0 .. 0.2
      .Append(Marked(manager, c, log, "c", 0.3f).SetDelay(0.1f))  // its slot 0.5 .. 0.9, runs 0.6 .. 0.9
      .Insert(0.25f, Marked(manager, d, log, "d", 1.0f))          // 0.25 .. 1.25
      .Join(Marked(manager, e, log, "e", 0.1f))                   // beside d: 0.25 .. 0.35
      .OnComplete(log.Mark("seq.end"));
  // The length is the latest end on the timeline, not the end of the last item added: d ends at
  // 1.25 s, while e, placed after it, ends at 0.35 s.
  EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
  EXPECT_EQ(manager.ActiveCount(), 1);  // the tweens inside are the sequence's, not stepped on their own

  clock.UntilDone(s.Handle());
  // Callbacks run only inside an update, so an event can be logged about a frame away from its
  // planned time.
  const double tolerance = 1.5 * clock.Frame();
  const std::pair<const char*, double> expected[] = {
      {"a.start", 0.0},  {"a.end", 0.5},  {"b.start", 0.0},  {"b.end", 0.2},
      {"c.start", 0.6},  {"c.end", 0.9},  {"d.start", 0.25}, {"d.end", 1.25},
      {"e.start", 0.25}, {"e.end", 0.35}, {"seq.end", 1.25},
  };
  for (const auto& [name, time] : expected) EXPECT_NEAR(log.TimeOf(name), time, tolerance) << name;
  // d ends at the same 1.25 s, yet the sequence reports its own completion after that of its
  // items.
  EXPECT_EQ(log.Names().back(), "seq.end");
}

TEST(TweenSequenceTest, AJoinAfterAnIntervalOrACallbackStartsWhereThatOneStarts) {
  // Arms grow, stay long, a callback ends the hold, and the shrink joined to the callback starts there.
  const float grow = 0.5f, hold = 3.0f;
  TweenManager manager;
  Stepper clock(manager, 0.005f);
  EventLog log(clock);
  Prop<float> left, right, shrink, first, beside;
  // Starting with a Join is allowed: with nothing placed before it, the item begins at 0.
  TweenSequence& s = manager.Sequence();
  s.Join(Marked(manager, left, log, "left", grow))
      .Join(Marked(manager, right, log, "right", grow))
      .AppendInterval(hold)
      .AppendCallback(log.Mark("stop"))
      .Join(Marked(manager, shrink, log, "shrink", grow, 0.0f));
  // The arms take 0 to 0.5 s, the hold lasts until 3.5 s, the callback sits there, and the shrink
  // runs from 3.5 to 4 s.
  EXPECT_FLOAT_EQ(s.Duration(), 2 * grow + hold);

  TweenSequence& t = manager.Sequence();
  t.Append(Marked(manager, first, log, "first", 1.0f))
      .AppendInterval(2.0f)
      .Join(Marked(manager, beside, log, "beside", 0.5f));  // starts with the interval, at 1 s
  // The joined tween runs from 1 to 1.5 s within the interval that ends at 3 s, so it adds no
  // length.
  EXPECT_FLOAT_EQ(t.Duration(), 3.0f);

  // Both sequences run on the same manager and t is the shorter one, so waiting for s plays t to
  // its end as well.
  clock.UntilDone(s.Handle());
  const double tolerance = 1.5 * clock.Frame();
  EXPECT_NEAR(log.TimeOf("left.start"), 0.0, tolerance);
  EXPECT_NEAR(log.TimeOf("right.start"), 0.0, tolerance);
  EXPECT_NEAR(log.TimeOf("stop"), grow + hold, tolerance);
  EXPECT_NEAR(log.TimeOf("shrink.start"), grow + hold, tolerance);
  EXPECT_NEAR(log.TimeOf("shrink.end"), 2 * grow + hold, tolerance);
  EXPECT_NEAR(log.TimeOf("beside.start"), 1.0, tolerance);
}

void ExpectNear(glm::vec4 actual, glm::vec4 expected, float tolerance) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

// A barrel's countdown: per tick a flash of two colours to white, a pause, a return, a pause.
TweenSequence& BuildCountdown(TweenManager& manager, Prop<glm::vec4>& colour, Prop<glm::vec4>& dim, int ticks,
                              float explodeDelay) {
  // The resting colours are read while building, before any tween has moved them; they are the
  // targets of each return.
  const glm::vec4 white(1), base = colour.value, baseDim = dim.value;
  TweenSequence& s = manager.Sequence();
  // Each tick holds two pauses, so the delay is split into twice as many parts as there are ticks.
  // Four ticks and 2 s give pauses of 0.25 s. Without ticks the division is skipped, and the
  // sequence stays empty.
  const float pause = ticks > 0 ? explodeDelay / (2.0f * static_cast<float>(ticks)) : 0.0f;
  for (int i = 0; i < ticks; ++i) {
    s.Append(manager.To(colour.Getter(), colour.Setter(), white, 0.05f))
        .Join(manager.To(dim.Getter(), dim.Setter(), white, 0.05f))
        .AppendInterval(pause)
        .Append(manager.To(colour.Getter(), colour.Setter(), base, 0.05f))
        .Join(manager.To(dim.Getter(), dim.Setter(), baseDim, 0.05f))
        .AppendInterval(pause);
  }
  return s;
}

TEST(TweenSequenceTest, ACountdownOfTicksLastsTheTicksPlusTheDelay) {
  struct Case {
    int ticks;
    float explodeDelay;
    double expected;
  };
  // A tick costs two colour runs of 0.05 s plus its two pauses, so the total is 0.1 s per tick
  // plus the delay: 4 * 0.1 + 2.0 = 2.4 and 10 * 0.1 + 0.3 = 1.3.
  for (const Case& c : {Case{4, 2.0f, 2.4}, Case{10, 0.3f, 1.3}, Case{1, 0.0f, 0.1}}) {
    SCOPED_TRACE(c.ticks);
    TweenManager manager;
    Stepper clock(manager);
    Prop<glm::vec4> colour{{0.5f, 0.1f, 0.1f, 1}}, dim{{0.2f, 0.0f, 0.0f, 1}};
    const glm::vec4 base = colour.value, baseDim = dim.value;
    int exploded = 0;
    TweenSequence& s = BuildCountdown(manager, colour, dim, c.ticks, c.explodeDelay);
    // Set on the sequence after it was built, which is fine as long as no update has run yet.
    s.OnComplete([&] { ++exploded; });
    EXPECT_NEAR(s.Duration(), c.expected, 1e-5);
    clock.For(0.05);
    ExpectNear(colour.value, glm::vec4(1), 1e-4f);  // the first flash is white on both colours
    ExpectNear(dim.value, glm::vec4(1), 1e-4f);
    // Stops 0.01 s before the planned end; the next step goes 0.01 s past it, so the explosion is
    // caught between the two.
    clock.For(c.expected - 0.05 - 0.01);
    EXPECT_EQ(exploded, 0);
    clock.For(0.02);
    EXPECT_EQ(exploded, 1);
    // Compared exactly: the last return has to set its end value itself, not a rounded one close
    // to it.
    EXPECT_EQ(colour.value, base);
    EXPECT_EQ(dim.value, baseDim);
  }
}

TEST(TweenSequenceTest, OneLongStepRunsTheWholeTimelineInOrder) {
  TweenManager manager;
  Prop<glm::vec4> colour{{0.5f, 0.1f, 0.1f, 1}}, dim{{0.2f, 0.0f, 0.0f, 1}};
  const glm::vec4 base = colour.value;
  std::vector<std::string> order;
  TweenSequence& s = BuildCountdown(manager, colour, dim, 3, 1.0f);
  // Callbacks run by their time and not by the order they were added, so the one at -1 s comes
  // first although it is added second.
  s.InsertCallback(0.2f, [&] { order.push_back("early"); })
      .InsertCallback(-1.0f, [&] { order.push_back("before start"); })
      .AppendCallback([&] { order.push_back("last"); })
      .OnComplete([&] { order.push_back("complete"); });
  // A single step far longer than the timeline of 1.3 s must still visit each item in turn.
  manager.Update(60.0f);
  EXPECT_EQ(order, (std::vector<std::string>{"before start", "early", "last", "complete"}));
  EXPECT_EQ(colour.value, base);  // each flash ended before the next tween on the colour started
}

TEST(TweenSequenceTest, AnEmptySequenceCompletesOnTheNextUpdate) {
  TweenManager manager;
  std::vector<std::string> order;
  TweenHandle h = manager.Sequence()
                      .OnStart([&] { order.push_back("start"); })
                      .OnComplete([&] { order.push_back("complete"); })
                      .Handle();
  EXPECT_TRUE(order.empty());
  EXPECT_FALSE(h.IsDone());
  // A step of no length is enough; there is nothing on the timeline to wait for.
  manager.Update(0.0f);
  EXPECT_EQ(order, (std::vector<std::string>{"start", "complete"}));
  EXPECT_TRUE(h.IsDone());

  // With a delay it waits the delay out first.
  bool delayed = false;
  manager.Sequence().SetDelay(0.5f).OnComplete([&] { delayed = true; });
  manager.Update(0.4f);
  EXPECT_FALSE(delayed);
  manager.Update(0.1f);
  EXPECT_TRUE(delayed);
}

// A finished sequence's slot is reused, and with it the room its timeline had: the next sequence made there
// must start with an empty timeline, never running what the one before held.
TEST(TweenSequenceTest, ASequenceMadeInAReusedSlotRunsOnlyWhatWasPlacedInIt) {
  TweenManager manager;
  Stepper clock(manager, 0.01f);
  EventLog log(clock);
  Prop<float> a, b;
  TweenHandle first = manager.Sequence()
                          .Append(Marked(manager, a, log, "a", 0.2f))
                          .AppendCallback(log.Mark("first.callback"))
                          .AppendInterval(0.3f)
                          .Handle();
  clock.UntilDone(first);
  manager.Update(0.0f);  // the finished sequence and its tween give their slots back

  TweenSequence& second = manager.Sequence();
  second.AppendInterval(0.1f).Append(Marked(manager, b, log, "b", 0.1f)).OnComplete(log.Mark("second.end"));
  // Only the new interval and tween count, 0.1 s each. Anything left over from the 0.5 s of the
  // first sequence would show here.
  EXPECT_FLOAT_EQ(second.Duration(), 0.2f);
  // Logged times count from the creation of the clock, so the start of the second sequence has to
  // be subtracted below.
  const double secondMade = clock.Now();
  clock.UntilDone(second.Handle());
  manager.Update(0.0f);
  // The counts cover both sequences, so a leftover item run again by the second one would raise
  // them to 2.
  EXPECT_EQ(log.Count("first.callback"), 1);
  EXPECT_EQ(log.Count("a.start"), 1);
  EXPECT_EQ(log.Count("b.start"), 1);
  EXPECT_NEAR(log.TimeOf("b.start") - secondMade, 0.1, 0.015);  // after the interval, not at once
  EXPECT_EQ(log.Count("second.end"), 1);
  EXPECT_FLOAT_EQ(a.value, 1.0f);
  EXPECT_FLOAT_EQ(b.value, 1.0f);

  // Every slot went back to the pool once: two new tweens get two slots and drive their own values.
  Prop<float> c, d;
  // If a slot had been handed back twice, these two tweens could end up sharing it, and one of the
  // values would not reach its end.
  TweenHandle tc = manager.To(c.Getter(), c.Setter(), 2.0f, 0.05f).Handle();
  TweenHandle td = manager.To(d.Getter(), d.Setter(), 3.0f, 0.05f).Handle();
  clock.UntilDone(tc);
  clock.UntilDone(td);
  EXPECT_FLOAT_EQ(c.value, 2.0f);
  EXPECT_FLOAT_EQ(d.value, 3.0f);
}

TEST(TweenSequenceTest, TheStartPanelSlidesInAndOutOnItsTimeline) {
  const float D = 0.5f;
  TweenManager manager;
  Stepper clock(manager);
  EventLog log(clock);
  // Authored layout positions.
  Prop<float> top{0.0f}, text{10.0f}, bottom{-5.0f}, alpha{0.7f};
  // The return type is spelled out because a lambda would otherwise deduce a plain Tween and
  // return a copy instead of the manager's own tween.
  auto move = [&](Prop<float>& p, float to, float duration) -> Tween& {
    return manager.To(p.Getter(), p.Setter(), to, duration).SetEase(Ease::InCubic);
  };
  TweenSequence& s = manager.Sequence();
  // From puts the value at its start position right away. The target is passed as top.value and
  // read before that happens, so the tween runs from 4000 back to the authored 0.
  s.Append(move(top, top.value, D).From(4000.0f))
      .Insert(0.25f * D, move(text, text.value, 1.25f * D).From(2000.0f).OnComplete(log.Mark("closed")))
      .Insert(-0.25f * D, move(bottom, bottom.value, D).From(-4000.0f))
      .Insert(1.5f * D, move(top, -4000.0f, D))
      .Insert(1.5f * D, move(text, -2000.0f, 1.25f * D))
      .Insert(1.5f * D, move(bottom, 4000.0f, D))
      .Insert(2.0f * D, manager.To(alpha.Getter(), alpha.Setter(), 0.0f, D).From(1.0f))
      .OnComplete(log.Mark("done"));

  // Incoming elements sit at their start positions at once, before the first update.
  EXPECT_EQ(top.value, 4000.0f);
  EXPECT_EQ(text.value, 2000.0f);
  EXPECT_EQ(bottom.value, -4000.0f);
  EXPECT_EQ(alpha.value, 1.0f);
  // The fade ends last, at 2D + D; the text leaves from 1.5D and is done at 2.75D.
  EXPECT_FLOAT_EQ(s.Duration(), 3 * D);

  // Recomputes the expected position from the ease, so the checks below can name a place by its
  // share of the run.
  auto along = [](float from, float to, float t) {
    return from + (to - from) * EvaluateEase(Ease::InCubic, t);
  };
  // A tiny first step separates the item inserted before 0, which is already under way, from those
  // still waiting. The bottom one is at 0.25 + 0.002 of its run, about -3936.
  clock.Step(0.001f);
  // The bottom slice was inserted a quarter of its run before the start: it begins a quarter of the way in.
  EXPECT_NEAR(bottom.value, along(-4000.0f, -5.0f, 0.25f + 0.001f / D), 1e-2f);
  EXPECT_EQ(text.value, 2000.0f);  // not started yet
  // At 0.75D the bottom run, which began at -0.25D, has just ended, while the top one is three
  // quarters through at about 2312.
  clock.For(0.75 * D - clock.Now());
  EXPECT_NEAR(bottom.value, -5.0f, 1e-3f);
  EXPECT_NEAR(top.value, along(4000.0f, 0.0f, 0.75f), 1e-2f);
  // The text runs from 0.25D to 1.5D; the extra half millisecond makes sure that its end has been
  // passed.
  clock.For(1.5 * D - clock.Now() + 0.0005);
  EXPECT_NEAR(log.TimeOf("closed"), 1.5 * D, 1.5 * clock.Frame());
  EXPECT_NEAR(text.value, 10.0f, 0.05f);
  // The outgoing moves start from the authored layout, not from where the incoming moves began.
  clock.For(2.0 * D - clock.Now());
  // Half of the outgoing run has passed, and InCubic gives 0.125 there, so the top is near -500.
  // Starting from 4000 instead would put it at 3000.
  EXPECT_NEAR(top.value, along(0.0f, -4000.0f, 0.5f), 1e-1f);
  EXPECT_NEAR(bottom.value, along(-5.0f, 4000.0f, 0.5f), 1e-1f);
  EXPECT_NEAR(alpha.value, 1.0f, 1e-2f);
  clock.For(2.5 * D - clock.Now());
  // Half of the fade has passed, so OutQuad leaves about 0.25, where a linear fade would leave
  // 0.5.
  EXPECT_NEAR(alpha.value, 1.0f - EvaluateEase(DefaultEase, 0.5f), 1e-2f);  // the default ease
  EXPECT_EQ(bottom.value, 4000.0f);
  clock.UntilDone(s.Handle());
  EXPECT_NEAR(log.TimeOf("done"), 3 * D, 1.5 * clock.Frame());
  EXPECT_EQ(top.value, -4000.0f);
  EXPECT_EQ(text.value, -2000.0f);
  EXPECT_EQ(alpha.value, 0.0f);
}

TEST(TweenSequenceTest, ALeapTurnsAndJumpsTogetherAfterTheSequenceDelay) {
  TweenManager manager;
  Stepper clock(manager, 0.01f);
  EventLog log(clock);
  Prop<glm::vec3> position{{0, 0, 0}};
  Prop<glm::quat> rotation{glm::quat(1, 0, 0, 0)};
  const glm::vec3 target(6, 0, 8);
  const glm::quat facing = glm::angleAxis(glm::radians(37.0f), glm::vec3(0, 1, 0));
  const AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
  const float D = 3.2f;
  TweenSequence& leap = manager.Sequence();
  // The delay belongs to the sequence, so the turn and the jump both wait for it and still start
  // together.
  leap.SetDelay(0.6f)
      .Append(manager.To(rotation.Getter(), rotation.Setter(), facing, D).SetEase(curve))
      .Join(manager.Jump(position.Getter(), position.Setter(), target, 0.5f * glm::length(target), 1, D)
                .SetEase(curve))
      .OnComplete(log.Mark("landed"));
  clock.For(0.6 - clock.Frame());
  EXPECT_EQ(position.value, glm::vec3(0));
  clock.For(0.6 + 0.5 * D - clock.Now());
  // The target is 10 away, so the jump is 5 high. The curve gives 0.5 at half time, which puts the
  // top of the arc in the middle of the run, at 2.2 s.
  EXPECT_NEAR(position.value.y, 5.0f, 0.05f);  // half the distance high, at the middle of the leap
  clock.UntilDone(leap.Handle());
  EXPECT_NEAR(log.TimeOf("landed"), 3.8, 1.5 * clock.Frame());
  // Both end values have to be met exactly, although the way there goes through an arc and a turn.
  EXPECT_EQ(position.value, target);
  EXPECT_EQ(rotation.value, facing);
}

TEST(TweenSequenceTest, TheSequenceClockIsLinearWhileItsTweensKeepTheirEases) {
  TweenManager manager;
  Prop<float> v;
  TweenSequence& s = manager.Sequence();
  s.AppendInterval(1.0f).Append(manager.To(v.Getter(), v.Setter(), 1.0f, 2.0f).SetEase(Ease::OutQuad));
  manager.Update(1.0f);
  EXPECT_FLOAT_EQ(s.Elapsed(), 1.0f);
  EXPECT_EQ(v.value, 0.0f);
  manager.Update(1.0f);
  // Two of the three seconds have passed. Were the default ease applied to the sequence's own
  // time, this would read about 2.67, and the tween inside would be eased twice.
  EXPECT_FLOAT_EQ(s.Elapsed(), 2.0f);
  EXPECT_FLOAT_EQ(v.value, 0.75f);
}

TEST(TweenSequenceTest, NestedSequencesAndTheirCallbacksRunInsideTheOuterOne) {
  // Coins fly at the same time inside an overall animation; each coin has two legs.
  TweenManager manager;
  Stepper clock(manager, 0.01f);
  EventLog log(clock);
  std::vector<Prop<glm::vec3>> coins(3);
  TweenSequence& overall = manager.Sequence();
  overall.OnComplete(log.Mark("overall"));
  const float durations[] = {0.5f, 0.9f, 0.7f};
  // The two legs take a quarter and three quarters of a coin's time, so coin 1 needs 0.225 + 0.675
  // = 0.9 s. Its start callback throws on purpose.
  for (int i = 0; i < 3; ++i) {
    Prop<glm::vec3>& coin = coins[i];
    const std::string name = "coin" + std::to_string(i);
    TweenSequence& legs = manager.Sequence();
    legs.Append(manager.To(coin.Getter(), coin.Setter(), glm::vec3(1, 1, 0), 0.25f * durations[i])
                    .SetRelative()
                    .SetEase(Ease::InCubic))
        .Append(manager.To(coin.Getter(), coin.Setter(), glm::vec3(50, 80, 0), 0.75f * durations[i])
                    .SetEase(Ease::InOutBack))
        .OnStart(i == 1 ? std::function<void()>([] { throw ArgumentOutOfRangeError("newValue"); })
                        : log.Mark(name + ".start"))
        .OnComplete(log.Mark(name + ".end"));
    // Each coin is joined to the one before it, so all of them start at 0 and the longest one sets
    // the outer length.
    overall.Join(legs);
  }
  EXPECT_EQ(manager.ActiveCount(), 1);
  EXPECT_FLOAT_EQ(overall.Duration(), 0.9f);

  // Set up before the clock runs, so that the error from the throwing callback is captured.
  LogCapture logs;
  clock.UntilDone(overall.Handle());
  const double tolerance = 1.5 * clock.Frame();
  EXPECT_NEAR(log.TimeOf("coin0.start"), 0.0, tolerance);
  EXPECT_NEAR(log.TimeOf("coin0.end"), 0.5, tolerance);
  EXPECT_NEAR(log.TimeOf("coin1.end"), 0.9, tolerance);  // its start callback threw; the coin flew anyway
  EXPECT_NEAR(log.TimeOf("overall"), 0.9, tolerance);
  EXPECT_TRUE(logs.Contains("newValue"));
  // The second leg has a fixed target, so all coins meet there, even though the first leg is
  // relative to where a coin starts.
  for (const auto& coin : coins) EXPECT_EQ(coin.value, glm::vec3(50, 80, 0));
}

TEST(TweenSequenceTest, ABrokenTweenInsideIsDroppedAndTheSequenceGoesOn) {
  TweenManager manager;
  LogCapture logs;
  Prop<float> fine;
  bool broken = false, killed = false, completed = false;
  TweenSequence& s = manager.Sequence();
  // The first tween's setter throws as soon as it is used. That must cost only this tween: its
  // kill callback runs, and the tween after it still plays.
  s.Append(manager
               .To<float>([] { return 0.0f; },
                          [&](float) {
                            broken = true;
                            throw std::runtime_error("group destroyed");
                          },
                          0.0f, 1.0f)
               .OnKill([&] { killed = true; }))
      .Append(manager.To(fine.Getter(), fine.Setter(), 1.0f, 1.0f))
      .OnComplete([&] { completed = true; })
      .SetName("radar");
  // Longer than the two seconds on the timeline, so the failure, the second tween and the
  // completion all fall into one update.
  manager.Update(3.0f);
  EXPECT_TRUE(broken);
  EXPECT_TRUE(killed);
  EXPECT_TRUE(completed);
  EXPECT_EQ(fine.value, 1.0f);
  // The failing tween has no name of its own, so the message carries the name of the sequence that
  // holds it.
  EXPECT_TRUE(logs.Contains("tween in 'radar' setter failed: group destroyed"));
}

TEST(TweenSequenceTest, PrependIntervalShiftsEverythingLater) {
  TweenManager manager;
  Stepper clock(manager);
  EventLog log(clock);
  Prop<float> a, b;
  TweenSequence& s = manager.Sequence();
  // The interval moves a from 0 to 0.3 s. It also counts as the item placed last, so b joins it at
  // 0 and not a.
  s.Append(Marked(manager, a, log, "a", 0.5f)).PrependInterval(0.3f).Join(Marked(manager, b, log, "b", 0.1f));
  EXPECT_FLOAT_EQ(s.Duration(), 0.8f);
  clock.UntilDone(s.Handle());
  EXPECT_NEAR(log.TimeOf("a.start"), 0.3, 1.5 * clock.Frame());
  EXPECT_NEAR(log.TimeOf("b.start"), 0.0, 1.5 * clock.Frame());
}

TEST(TweenSequenceTest, MisuseIsRefused) {
  TweenManager manager;
  Prop<float> v;
  auto tween = [&]() -> Tween& { return manager.To(v.Getter(), v.Setter(), 1.0f, 1.0f); };

  TweenSequence& s = manager.Sequence();
  Tween& inside = tween();
  s.Append(inside);
  EXPECT_THROW(s.Append(inside), InvalidOperationError);       // already placed
  EXPECT_THROW(s.Append(s), InvalidOperationError);            // itself
  // A delay is part of the room an item takes, so it has to be set before the tween is placed.
  EXPECT_THROW(inside.SetDelay(1.0f), InvalidOperationError);  // would move its slot
  EXPECT_THROW(s.AppendInterval(-1.0f), ArgumentOutOfRangeError);
  EXPECT_THROW(s.AppendCallback(nullptr), ArgumentNullError);

  TweenSequence& outer = manager.Sequence();
  outer.Append(s);
  EXPECT_THROW(s.Append(tween()), InvalidOperationError);  // s is inside another sequence now

  // This tween is left on its own, so the update below starts it. The same update starts outer,
  // which is why both later attempts are refused.
  Tween& running = tween();
  manager.Update(0.1f);
  TweenSequence& late = manager.Sequence();
  EXPECT_THROW(late.Append(running), InvalidOperationError);   // has started on its own
  EXPECT_THROW(outer.Append(tween()), InvalidOperationError);  // outer has started

  TweenManager other;
  // A sequence takes only tweens made by its own manager.
  EXPECT_THROW(other.Sequence().Append(tween()), InvalidOperationError);
}

}  // namespace
}  // namespace skyrend
