/*
 * Feeds TweenManager fixed time steps and checks what its tweens do to plain values and in what
 * order their callbacks fire. Every test owns its manager, and time moves only through Update,
 * called directly or by a Stepper. A Prop supplies the getter and setter that a tween works
 * through; both lambdas point back at the Prop, so it must stay in place while a tween can still
 * call them. An EventLog reads its Stepper's clock, so the clock is declared before the log.
 * EXPECT_EQ is used where a value must land exactly, and a tolerance where rounding is allowed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>

#include "TweenTestSupport.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/tween/TweenManager.h"

namespace skyrend {
namespace {

using tweentest::EventLog;
using tweentest::Prop;
using tweentest::Stepper;

// Gives a unit quaternion for a turn about the y axis. A turn and the same turn plus 360 degrees
// come out with opposite signs: Yaw(350) is the negated Yaw(-10). Compare results with
// AngleBetween, not component by component.
glm::quat Yaw(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

// Degrees of the turn from a to b (atan2 keeps small angles precise, where acos of a dot product does not).
float AngleBetween(glm::quat a, glm::quat b) {
  // The conjugate equals the inverse only for unit quaternions, so both inputs must be normalised.
  const glm::quat d = glm::conjugate(a) * b;
  // Taking the absolute value of w treats q and -q as one rotation and keeps the result within 0
  // to 180 degrees. From Yaw(170) to Yaw(-170), w is about -0.985 and the vector length about
  // 0.174, which gives 20 degrees instead of 340.
  return glm::degrees(2.0f * std::atan2(glm::length(glm::vec3(d.x, d.y, d.z)), std::abs(d.w)));
}

// The eases differ on purpose, and InOutBack even overshoots on its way. Whatever the curve does,
// the last step must leave the exact target, not a start plus a scaled difference that may be a
// rounding error away.
TEST(TweenTest, EachValueTypeReachesItsEndValueExactly) {
  TweenManager manager;
  Prop<float> f{1.0f};
  Prop<glm::vec2> v2{{1, 2}};
  Prop<glm::vec3> v3{{1, 2, 3}};
  Prop<glm::vec4> v4{{0, 0, 0, 1}};
  manager.To(f.Getter(), f.Setter(), 0.3f, 0.7f).SetEase(Ease::InOutBack);
  manager.To(v2.Getter(), v2.Setter(), glm::vec2(-0.1f, 7.3f), 0.7f).SetEase(Ease::InExpo);
  manager.To(v3.Getter(), v3.Setter(), glm::vec3(0.1f, 0.2f, 0.3f), 0.7f).SetEase(Ease::OutSine);
  manager.To(v4.Getter(), v4.Setter(), glm::vec4(0.9f, 0.8f, 0.7f, 0.6f), 0.7f).SetEase(Ease::Linear);
  // Doubling a float is exact, so two steps of 0.35f make 0.7f with nothing missing, and the
  // second step is certain to reach the end.
  manager.Update(0.35f);
  // Halfway along a linear ease: 0 + 0.9 * 0.5 = 0.45.
  EXPECT_FLOAT_EQ(v4.value.x, 0.45f);
  manager.Update(0.35f);
  EXPECT_EQ(f.value, 0.3f);
  EXPECT_EQ(v2.value, glm::vec2(-0.1f, 7.3f));
  EXPECT_EQ(v3.value, glm::vec3(0.1f, 0.2f, 0.3f));
  EXPECT_EQ(v4.value, glm::vec4(0.9f, 0.8f, 0.7f, 0.6f));
  // A tween that has finished leaves the manager without anyone killing it.
  EXPECT_EQ(manager.ActiveCount(), 0);
}

// Three ways to set the start: From with a value writes it at once, From without one swaps the two
// ends, and a plain tween reads its start in the update that starts it.
TEST(TweenTest, FromValuesApplyAtOnceAndStartValuesAreReadWhenTheTweenStarts) {
  TweenManager manager;
  Prop<glm::vec3> scale{{2, 2, 2}};
  manager.To(scale.Getter(), scale.Setter(), glm::vec3(1, 1, 1), 1.0f)
      .From(glm::vec3(0))
      .SetEase(Ease::Linear);
  EXPECT_EQ(scale.value, glm::vec3(0));  // before any update

  Prop<float> x{10.0f};
  // The bare From makes 4000 the start and the current 10 the end. The jump happens in the call
  // itself, so the delay holds the value at 4000, not at 10.
  manager.To(x.Getter(), x.Setter(), 4000.0f, 1.0f).From().SetEase(Ease::Linear).SetDelay(0.5f);
  EXPECT_EQ(x.value, 4000.0f);  // jumps to the given value and will come back to 10

  Prop<float> later{0.0f};
  manager.To(later.Getter(), later.Setter(), 1.0f, 1.0f).SetEase(Ease::Linear);
  later.value = 0.5f;  // changed after creation, before the tween starts: the tween starts from here

  manager.Update(0.5f);
  // Scale has gone half of the way from 0 to 1. Further down, later has gone half of the way from
  // 0.5 to 1, which is 0.75; a start read at creation would have given 0.5.
  EXPECT_FLOAT_EQ(scale.value.x, 0.5f);
  EXPECT_EQ(x.value, 4000.0f);  // its delay has just run out
  EXPECT_FLOAT_EQ(later.value, 0.75f);
  manager.Update(0.5f);
  // The delay used up the first 0.5 s, so this is the middle of the move: 4000 + (10 - 4000) * 0.5
  // = 2005.
  EXPECT_FLOAT_EQ(x.value, 2005.0f);
  manager.Update(0.5f);
  EXPECT_EQ(x.value, 10.0f);
}

TEST(TweenTest, RelativeMovesAddToTheStartValue) {
  TweenManager manager;
  Prop<glm::vec3> position{{5, 1, 0}};
  manager.To(position.Getter(), position.Setter(), glm::vec3(0, -1.5f, 0), 3.0f).SetRelative();
  position.value.x = 6;  // moved before the first update: the offset applies from here
  manager.Update(3.0f);
  // The offset is added to the start read in the first update: x is 6 + 0 and y is 1 - 1.5 = -0.5.
  // These numbers are exact in binary, so EXPECT_EQ is fair here.
  EXPECT_EQ(position.value, glm::vec3(6, -0.5f, 0));

  Prop<glm::quat> rotation{Yaw(30)};
  // For rotations the relative value is a further turn: 30 + 45 = 75 degrees. Both turns share one
  // axis, so this does not pin down the order in which they are multiplied.
  manager.To(rotation.Getter(), rotation.Setter(), Yaw(45), 1.0f).SetRelative();
  manager.Update(1.0f);
  EXPECT_NEAR(AngleBetween(rotation.value, Yaw(75)), 0.0f, 0.05f);
}

// An update that crosses the end of the delay must spend the rest of its time on the tween.
// Otherwise each delayed tween would run late by up to a frame.
TEST(TweenTest, DelayHoldsTheStartAndLeftoverTimeCarriesOn) {
  TweenManager manager;
  Stepper clock(manager);
  EventLog log(clock);
  Prop<float> v{0.0f};
  manager.To(v.Getter(), v.Setter(), 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetDelay(0.3f)
      .OnStart(log.Mark("start"));
  clock.Step(0.25f);
  EXPECT_EQ(v.value, 0.0f);
  EXPECT_EQ(log.Count("start"), 0);
  clock.Step(0.25f);  // 0.2 s past the delay
  EXPECT_EQ(log.Count("start"), 1);
  // 0.25 + 0.25 - 0.3 leaves 0.2 s of a 1 s linear move from 0 to 1.
  EXPECT_NEAR(v.value, 0.2f, 1e-6f);
}

TEST(TweenTest, CallbacksRunOnceEachInLifeOrder) {
  TweenManager manager;
  Stepper clock(manager, 0.1f);
  EventLog log(clock);
  Prop<float> v;
  int updates = 0;
  manager.To(v.Getter(), v.Setter(), 1.0f, 0.5f)
      .OnStart(log.Mark("start"))
      .OnUpdate([&] { ++updates; })
      .OnComplete(log.Mark("complete"))
      .OnKill(log.Mark("kill"));
  // Ten frames of 0.1 s, twice the length of the tween, so a callback that fired again after the
  // end would show up in the log.
  clock.For(1.0);
  EXPECT_EQ(log.Names(), (std::vector<std::string>{"start", "complete", "kill"}));
  // 0.5 s in frames of 0.1 s makes five updates, the finishing one included.
  EXPECT_EQ(updates, 5);

  // A zero-length tween completes on the next update; a killed one never completes.
  EventLog second(clock);
  manager.To(v.Getter(), v.Setter(), 2.0f, 0.0f).OnComplete(second.Mark("instant"));
  TweenHandle killed = manager.To(v.Getter(), v.Setter(), 3.0f, 1.0f)
                           .OnStart(second.Mark("never"))
                           .OnComplete(second.Mark("never"))
                           .OnKill(second.Mark("killed"))
                           .Handle();
  EXPECT_EQ(second.Count("instant"), 0);
  // Killed before its first update, so neither OnStart nor OnComplete may fire, while OnKill still
  // does. It is logged ahead of "instant", which has to wait for the next step although its tween
  // was made first.
  killed.Kill();
  clock.Step(0.1f);
  EXPECT_EQ(v.value, 2.0f);
  EXPECT_EQ(second.Names(), (std::vector<std::string>{"killed", "instant"}));
}

// Kill(true) finishes the tween before removing it. It is called here 0.1 s into a 5 s delay, so
// it must work on a tween that has not started: the value goes straight to 8 and OnComplete runs
// once.
TEST(TweenTest, KillWithCompleteJumpsToTheEnd) {
  TweenManager manager;
  Prop<float> v;
  int completed = 0;
  TweenHandle h =
      manager.To(v.Getter(), v.Setter(), 8.0f, 1.0f).SetDelay(5.0f).OnComplete([&] { ++completed; }).Handle();
  manager.Update(0.1f);
  h.Kill(true);
  EXPECT_EQ(v.value, 8.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(h.IsActive());
}

TEST(TweenTest, PauseStopsTheClockAndPlayResumesIt) {
  TweenManager manager;
  Prop<float> v;
  TweenHandle h = manager.To(v.Getter(), v.Setter(), 1.0f, 1.0f).SetEase(Ease::Linear).Handle();
  manager.Update(0.25f);
  h.Pause();
  EXPECT_FALSE(h.IsPlaying());
  // The 5 s that pass while paused must not be caught up later. After Play the elapsed time is
  // 0.25 + 0.25 = 0.5 s.
  manager.Update(5.0f);
  EXPECT_FLOAT_EQ(v.value, 0.25f);
  h.Play();
  EXPECT_TRUE(h.IsPlaying());
  manager.Update(0.25f);
  EXPECT_FLOAT_EQ(v.value, 0.5f);
  EXPECT_FLOAT_EQ(h.Elapsed(), 0.5f);
  EXPECT_FLOAT_EQ(h.Duration(), 1.0f);
}

// The arc is added on top of the straight line to the landing point, so its height has to be
// measured from that line and not from the ground.
TEST(TweenTest, JumpArcPeaksAtJumpPowerAboveTheLineAndLandsExactly) {
  TweenManager manager;
  Prop<glm::vec3> box{{0, 0, 0}};
  const glm::vec3 landing(4, 1, -2);
  manager.Jump(box.Getter(), box.Setter(), landing, 1.5f, 1, 1.0f).SetEase(Ease::Linear);
  float highest = -1.0f;  // above the straight line from start to landing
  float highestX = 0.0f;
  for (int i = 0; i < 101; ++i) {  // 100 float steps of 0.01 fall just short of 1 s
    manager.Update(0.01f);
    // The landing is 1 up for 4 along x, so the line is at x / 4. At the top of the hop x is 2 and
    // the line is at 0.5, which puts the box at about y = 2 for a height of 1.5.
    const float line = box.value.x / 4.0f;  // the line's height where the box is
    if (box.value.y - line > highest) {
      highest = box.value.y - line;
      highestX = box.value.x;
    }
    // x and z follow the straight line (and the ease) while y arcs above it.
    EXPECT_NEAR(box.value.z, -2.0f * box.value.x / 4.0f, 1e-5f);
  }
  EXPECT_NEAR(highest, 1.5f, 1e-3f);
  // One frame moves x by 0.04, so the tolerance of 0.05 allows the sampled peak to be one frame
  // off.
  EXPECT_NEAR(highestX, 2.0f, 0.05f);
  EXPECT_EQ(box.value, landing);

  // Two hops: back on the line halfway, at the top at a quarter.
  Prop<glm::vec3> hopper{{0, 0, 0}};
  manager.Jump(hopper.Getter(), hopper.Setter(), glm::vec3(8, 0, 0), 2.0f, 2, 1.0f).SetEase(Ease::Linear);
  manager.Update(0.25f);
  EXPECT_NEAR(hopper.value.y, 2.0f, 1e-5f);
  manager.Update(0.25f);
  EXPECT_NEAR(hopper.value.y, 0.0f, 1e-5f);
  EXPECT_NEAR(hopper.value.x, 4.0f, 1e-5f);

  // The number of hops must be at least one; zero is refused by the call itself, not by a later
  // update.
  EXPECT_THROW(manager.Jump(hopper.Getter(), hopper.Setter(), {}, 1.0f, 0, 1.0f), ArgumentOutOfRangeError);
}

// Interpolation has to take the smaller arc even when the two quaternions have opposite signs. In
// the last case, blending the raw components from 0 to -Yaw(90) would go 270 degrees the other way
// and be at -135 halfway instead of 45.
TEST(TweenTest, RotationsTurnTheShortestWay) {
  TweenManager manager;
  struct Case {
    float from;
    glm::quat to;
    float halfwayYaw;
  };
  const Case cases[] = {
      {170.0f, Yaw(-170.0f), 180.0f},  // across 180, not back through 0
      {10.0f, Yaw(350.0f), 0.0f},      // across 0
      {0.0f, -Yaw(90.0f), 45.0f},      // the same rotation written as the negated quaternion
  };
  for (const Case& c : cases) {
    Prop<glm::quat> r{Yaw(c.from)};
    manager.To(r.Getter(), r.Setter(), c.to, 1.0f).SetEase(Ease::Linear);
    manager.Update(0.5f);
    EXPECT_NEAR(AngleBetween(r.value, Yaw(c.halfwayYaw)), 0.0f, 0.05f) << c.from;
    // Checks even speed as well as direction: from 170 to -170 the whole turn is 20 degrees, so
    // the halfway point must be 10 from the start.
    EXPECT_NEAR(AngleBetween(r.value, Yaw(c.from)), AngleBetween(Yaw(c.from), c.to) * 0.5f, 0.05f);
    manager.Update(0.5f);
    EXPECT_NEAR(AngleBetween(r.value, c.to), 0.0f, 0.01f);
  }
}

// A blendable tween adds only its own change since its last step, so several can share one colour
// and leave room for direct writes. The first adds 0.8 to red in all, the second 0.8 to blue.
TEST(TweenTest, BlendableColoursAddTheirChangesInsteadOfFighting) {
  TweenManager manager;
  Prop<glm::vec4> colour{{0.2f, 0.2f, 0.2f, 1.0f}};
  manager.BlendableColor(colour.Getter(), colour.Setter(), {1.0f, 0.2f, 0.2f, 1.0f}, 1.0f);
  manager.BlendableColor(colour.Getter(), colour.Setter(), {0.2f, 0.2f, 1.0f, 1.0f}, 0.5f);
  manager.Update(0.25f);
  colour.value.y += 0.5f;  // a direct change meanwhile is kept
  // Takes the time to 1.25 s, past the end of both tweens. Green ends at 0.2 + 0.5 = 0.7; a tween
  // that wrote whole colours would have put it back to 0.2.
  manager.Update(1.0f);
  EXPECT_NEAR(colour.value.x, 1.0f, 1e-6f);
  EXPECT_NEAR(colour.value.y, 0.7f, 1e-6f);
  EXPECT_NEAR(colour.value.z, 1.0f, 1e-6f);
  EXPECT_NEAR(colour.value.w, 1.0f, 1e-6f);

  // Plain colour tweens on one colour overwrite each other: the later one wins.
  Prop<glm::vec4> plain{{0.2f, 0.2f, 0.2f, 1.0f}};
  manager.To(plain.Getter(), plain.Setter(), glm::vec4(1.0f, 0.2f, 0.2f, 1.0f), 1.0f);
  manager.To(plain.Getter(), plain.Setter(), glm::vec4(0.2f, 0.2f, 1.0f, 1.0f), 1.0f);
  manager.Update(1.0f);
  // Both tweens write all four channels in each update. The one made later writes last, so red
  // stays at 0.2.
  EXPECT_EQ(plain.value, glm::vec4(0.2f, 0.2f, 1.0f, 1.0f));
}

TEST(TweenTest, AThrowingSetterIsLoggedWithTheNameAndKillsOnlyThatTween) {
  TweenManager manager;
  LogCapture logs;
  int calls = 0;
  bool killed = false;
  TweenHandle broken = manager
                           .To<float>([] { return 0.0f; },
                                      [&](float) {
                                        // The first call succeeds, so the failure comes from a
                                        // tween that is already running. A count still at 2 after
                                        // ten updates proves that the setter was not tried again.
                                        if (++calls == 2) throw std::runtime_error("renderer is gone");
                                      },
                                      1.0f, 1.0f)
                           .SetName("flash")
                           .OnKill([&] { killed = true; })
                           .Handle();
  Prop<float> healthy;
  manager.To(healthy.Getter(), healthy.Setter(), 1.0f, 1.0f);
  // Ten float steps of 0.1 add up to slightly more than 1 s, so the healthy tween gets to finish.
  // It was made after the broken one and must still be stepped in the update where that one
  // throws.
  for (int i = 0; i < 10; ++i) manager.Update(0.1f);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(killed);
  EXPECT_FALSE(broken.IsActive());
  EXPECT_TRUE(logs.Contains("'flash'"));
  EXPECT_TRUE(logs.Contains("renderer is gone"));
  EXPECT_EQ(logs.Count(LogLevel::Error), 1);
  EXPECT_EQ(healthy.value, 1.0f);
}

// A throwing one-shot callback does not end the tween, unlike a throwing setter: the log names the
// callback and the value still reaches its end.
TEST(TweenTest, AThrowingOneShotCallbackIsLoggedAndTheTweenCarriesOn) {
  TweenManager manager;
  LogCapture logs;
  Prop<float> v;
  bool completed = false;
  manager.To(v.Getter(), v.Setter(), 1.0f, 0.2f)
      .OnStart([] { throw ArgumentOutOfRangeError("newValue"); })
      .OnComplete([&] { completed = true; });
  manager.Update(0.1f);
  manager.Update(0.1f);
  EXPECT_TRUE(logs.Contains("OnStart"));
  EXPECT_TRUE(logs.Contains("newValue"));
  EXPECT_TRUE(completed);
  EXPECT_EQ(v.value, 1.0f);
}

TEST(TweenTest, CallbacksMayKillCompleteOrMakeTweensSafely) {
  TweenManager manager;
  Prop<float> a, b, c;
  int aCompleted = 0, aKilled = 0;
  // The handle is declared first because the callback captures it by reference. It is assigned
  // before the callback can read it, since OnUpdate waits for an update.
  TweenHandle ha;
  ha = manager.To(a.Getter(), a.Setter(), 1.0f, 1.0f)
           .OnUpdate([&] { ha.Complete(); })  // completes itself from inside its own step
           .OnComplete([&] { ++aCompleted; })
           .OnKill([&] { ++aKilled; })
           .Handle();
  TweenHandle hb;
  hb = manager.To(b.Getter(), b.Setter(), 1.0f, 1.0f)
           .OnUpdate([&] {
             hb.Kill();                                       // kills itself
             manager.To(c.Getter(), c.Setter(), 5.0f, 0.0f);  // made during the update: runs on the next one
           })
           .Handle();
  manager.Update(0.1f);
  EXPECT_EQ(a.value, 1.0f);
  // Complete is called from inside the tween's own update after only 0.1 s. The value must jump to
  // the end, and the update that is still unwinding must not complete or kill the tween a second
  // time.
  EXPECT_EQ(aCompleted, 1);
  EXPECT_EQ(aKilled, 1);
  EXPECT_FALSE(hb.IsActive());
  EXPECT_EQ(c.value, 0.0f);
  // The one tween left is the one made for c during the update; a and b are both gone.
  EXPECT_EQ(manager.ActiveCount(), 1);
  manager.Update(0.1f);
  EXPECT_EQ(c.value, 5.0f);

  LogCapture logs;
  manager.To(c.Getter(), c.Setter(), 1.0f, 1.0f).OnUpdate([&] { manager.Update(1.0f); });
  manager.Update(0.1f);  // a nested update is refused, not run
  EXPECT_TRUE(logs.Contains("Update called from inside a tween"));
  // 0.19 is 1 - 0.9 * 0.9, the default ease a tenth of the way in, so c is at 5 - 0.76 = 4.24. If
  // the nested update had run, its extra second would have taken c to 1.
  EXPECT_NEAR(c.value, 5.0f - 4.0f * 0.19f, 1e-5f);
}

TEST(TweenTest, SetLinkKillsTheTweenOnceItsOwnerIsGone) {
  TweenManager manager;
  Prop<float> v;
  bool alive = true;
  bool completed = false;
  TweenHandle h = manager.To(v.Getter(), v.Setter(), 1.0f, 1.0f)
                      .SetLink([&] { return alive; })
                      .OnComplete([&] { completed = true; })
                      .Handle();
  manager.Update(0.5f);
  const float before = v.value;
  alive = false;
  // This step would have finished the tween. The link is asked before anything is written, so the
  // value stays where it was and OnComplete does not run.
  manager.Update(0.5f);
  EXPECT_EQ(v.value, before);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(h.IsActive());
}

TEST(TweenTest, BadArgumentsAreRefusedWithTheParameterName) {
  TweenManager manager;
  Prop<float> v;
  // Runs a call and returns the parameter name from the exception. A call that throws nothing
  // gives an empty string, which fails the comparison, and any other exception type escapes and
  // fails the test.
  auto param = [](auto&& call) -> std::string {
    try {
      call();
    } catch (const ArgumentOutOfRangeError& e) {
      return e.ParamName();
    } catch (const ArgumentNullError& e) {
      return e.ParamName();
    } catch (const ArgumentError& e) {
      return e.ParamName();
    }
    return "";
  };
  EXPECT_EQ(param([&] { manager.To(v.Getter(), v.Setter(), 1.0f, -1.0f); }), "duration");
  // NaN compares false with everything, so a plain test for less than zero would let it through.
  EXPECT_EQ(param([&] { manager.To(v.Getter(), v.Setter(), 1.0f, NAN); }), "duration");
  // The type is spelled out because nullptr gives the template nothing to deduce it from.
  EXPECT_EQ(param([&] { manager.To<float>(nullptr, v.Setter(), 1.0f, 1.0f); }), "getter");
  EXPECT_EQ(param([&] { manager.To<float>(v.Getter(), nullptr, 1.0f, 1.0f); }), "setter");
  EXPECT_EQ(param([&] { manager.To(v.Getter(), v.Setter(), 1.0f, 1.0f).SetDelay(-0.1f); }), "delay");
  // The compiler accepts a vec2 on a float tween, so the mismatch has to be found at run time.
  EXPECT_EQ(param([&] { manager.To(v.Getter(), v.Setter(), 1.0f, 1.0f).From(glm::vec2(1)); }), "fromValue");
  EXPECT_EQ(param([&] { manager.Update(-0.1f); }), "gameDeltaTime");

  // The duration must outlast the update below, so that the reference still names a running tween.
  // Once started, its start value and delay can no longer be changed.
  Tween& started = manager.To(v.Getter(), v.Setter(), 1.0f, 1.0f);
  manager.Update(0.1f);
  EXPECT_THROW(started.From(), InvalidOperationError);
  EXPECT_THROW(started.SetDelay(1.0f), InvalidOperationError);
  // From and SetRelative exclude each other, even before the tween starts.
  EXPECT_THROW(manager.To(v.Getter(), v.Setter(), 1.0f, 1.0f).From().SetRelative(), InvalidOperationError);
}

}  // namespace
}  // namespace skyrend
