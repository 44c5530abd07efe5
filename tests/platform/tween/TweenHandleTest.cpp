/*
 * Exercises the handles that outlive the tweens they point to, and the manager calls that stop
 * tweens in bulk. A handle is taken from a tween or sequence, the manager is stepped, and the
 * handle is then asked what became of it. Once its tween is gone, a handle answers like an empty
 * one and its commands do nothing. Tweens placed in a sequence stay reachable through their
 * handles, but the sequence drives their time and decides when they go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "platform/Log.h"
#include "platform/tween/TweenManager.h"

namespace skyrend {
namespace {

using tweentest::Prop;

TEST(TweenHandleTest, AFinishedOrKilledTweenReadsGoneEvenAfterItsSlotIsReused) {
  TweenManager manager;
  Prop<float> v;
  TweenHandle finished = manager.To(v.Getter(), v.Setter(), 1.0f, 0.1f).Handle();
  TweenHandle killed = manager.Sequence().AppendInterval(1.0f).Handle();
  EXPECT_TRUE(finished.IsActive());
  EXPECT_TRUE(finished.IsPlaying());
  EXPECT_FALSE(finished.IsDone());
  killed.Kill();
  // One step longer than the 0.1 s tween finishes it, so both handles are stale before the new
  // tweens are made.
  manager.Update(0.2f);

  // Many new tweens take the freed slots over.
  std::vector<TweenHandle> fresh;
  // Enough tweens are made for the old slots to be taken again. A handle that knew only its slot
  // would now report on one of these.
  for (int i = 0; i < 300; ++i) fresh.push_back(manager.To(v.Getter(), v.Setter(), 2.0f, 5.0f).Handle());
  fresh.push_back(manager.Sequence().AppendInterval(5.0f).Handle());
  manager.Update(0.1f);

  // IsDone is true and IsComplete false for all three: "done" includes killed and never assigned,
  // while "complete" needs a tween that still exists.
  for (const TweenHandle& gone : {finished, killed, TweenHandle()}) {
    EXPECT_FALSE(gone.IsActive());
    EXPECT_FALSE(gone.IsPlaying());
    EXPECT_FALSE(gone.IsComplete());
    EXPECT_TRUE(gone.IsDone());
    EXPECT_EQ(gone.Elapsed(), 0.0f);
    EXPECT_EQ(gone.Duration(), 0.0f);
    gone.Kill();  // all no-ops
    gone.Complete();
    gone.Pause();
    gone.Play();
  }
  // Had a stale handle's Kill, Complete or Pause reached the new owner of its slot, one of these
  // would have stopped playing.
  for (const TweenHandle& h : fresh) EXPECT_TRUE(h.IsPlaying());
  EXPECT_EQ(manager.ActiveCount(), 301);
}

TEST(TweenHandleTest, ACompletedTweenIsCompleteDuringItsCallbackThenGone) {
  TweenManager manager;
  Prop<float> v;
  TweenHandle h;
  bool completeInside = false;
  // The callback captures h by reference and runs only inside Update, by which time the assignment
  // has been made.
  h = manager.To(v.Getter(), v.Setter(), 1.0f, 0.5f)
          .OnComplete([&] { completeInside = h.IsComplete(); })
          .Handle();
  manager.Update(0.5f);
  EXPECT_TRUE(completeInside);
  EXPECT_FALSE(h.IsComplete());
  EXPECT_TRUE(h.IsDone());
}

TEST(TweenHandleTest, TweensInsideASequenceAreTrackedUntilTheSequenceEnds) {
  TweenManager manager;
  LogCapture logs;
  Prop<float> a, b, c;
  Tween& first = manager.To(a.Getter(), a.Setter(), 1.0f, 1.0f).SetEase(Ease::Linear);
  Tween& second = manager.To(b.Getter(), b.Setter(), 1.0f, 1.0f).SetEase(Ease::Linear);
  Tween& third = manager.To(c.Getter(), c.Setter(), 1.0f, 1.0f).SetEase(Ease::Linear);
  TweenSequence& s = manager.Sequence();
  // The timeline is first from 0 to 1 s, then second and third side by side from 1 to 2 s.
  s.Append(first).Append(second).Join(third);
  const TweenHandle h1 = first.Handle(), h2 = second.Handle(), h3 = third.Handle(), hs = s.Handle();

  manager.Update(1.5f);
  // At 1.5 s the first tween has ended but stays active, because its sequence is still running.
  // Code that waits for it should ask IsDone, not whether IsActive has turned false.
  EXPECT_TRUE(h1.IsActive());
  EXPECT_TRUE(h1.IsComplete());
  EXPECT_TRUE(h1.IsDone());
  EXPECT_FALSE(h1.IsPlaying());
  EXPECT_TRUE(h2.IsPlaying());
  EXPECT_FALSE(h2.IsDone());

  h2.Pause();  // the sequence owns its clock: refused with a warning
  EXPECT_TRUE(logs.Contains("pause its sequence instead"));
  hs.Pause();
  // A tween inside has no pause state of its own to show; it reads as not playing while its
  // sequence is paused.
  EXPECT_FALSE(h2.IsPlaying());
  hs.Play();

  // Half of its run has passed, so c stays at 0.5 from here on, also after the sequence ends.
  h3.Kill();  // dropped; the sequence goes on without it
  EXPECT_FALSE(h3.IsActive());
  EXPECT_TRUE(hs.IsPlaying());
  manager.Update(0.25f);
  EXPECT_FLOAT_EQ(b.value, 0.75f);
  EXPECT_FLOAT_EQ(c.value, 0.5f);
  manager.Update(1.0f);
  EXPECT_FALSE(hs.IsActive());
  for (const TweenHandle& h : {h1, h2, h3}) EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(b.value, 1.0f);
  EXPECT_FLOAT_EQ(c.value, 0.5f);
}

TEST(TweenHandleTest, ARunningCheckLetsANewCycleStartOnlyAfterTheLastOneEnded) {
  TweenManager manager;
  Prop<float> root{5.0f};
  TweenHandle last;
  int cycles = 0;
  auto stay = [&] {  // called every physics step while something stands on the spikes
    // An empty handle is not active, so the first call falls through and starts a cycle. While a
    // cycle runs, the calls return here and cannot stack a second sequence on the same value.
    if (last.IsActive() && !last.IsComplete()) return;
    ++cycles;
    last = manager.Sequence()
               .Append(manager.To(root.Getter(), root.Setter(), 0.0f, 0.4f).SetEase(Ease::InExpo))
               .AppendInterval(0.4f)
               .Append(manager.To(root.Getter(), root.Setter(), 5.0f, 0.4f).SetEase(Ease::Linear))
               .AppendInterval(0.4f)
               .Handle();
  };
  for (int frame = 0; frame < 200; ++frame) {  // 2 s in 0.01 s frames
    stay();
    manager.Update(0.01f);
  }
  // Four parts of 0.4 s make 1.6 s, so the second cycle is still under way when the 2 s are over.
  EXPECT_EQ(cycles, 2);  // one of 1.6 s, and the next begun right after it
}

TEST(TweenHandleTest, KillTargetStopsEveryTweenOnThatTargetAndNothingElse) {
  TweenManager manager;
  int objectA = 0, objectB = 0;
  Prop<float> rootA, rootB, nestedA, nestedB, untargeted;
  std::vector<std::string> events;
  // The text is captured by value because the parameter is gone by the time the callback runs; the
  // event list is captured by reference so that all callbacks fill the same one.
  auto note = [&](std::string e) { return [&events, e] { events.push_back(e); }; };

  manager.To(rootA.Getter(), rootA.Setter(), 1.0f, 1.0f)
      .SetTarget(&objectA)
      .OnComplete(note("rootA complete"))
      .OnKill(note("rootA kill"));
  TweenHandle hb = manager.To(rootB.Getter(), rootB.Setter(), 1.0f, 1.0f)
                       .SetTarget(&objectB)
                       .OnComplete(note("rootB complete"))
                       .Handle();
  TweenSequence& s = manager.Sequence();
  s.Append(manager.To(nestedA.Getter(), nestedA.Setter(), 1.0f, 1.0f)
               .SetTarget(&objectA)
               .OnKill(note("nestedA kill")))
      .Join(manager.To(nestedB.Getter(), nestedB.Setter(), 1.0f, 1.0f).SetTarget(&objectB))
      .OnComplete(note("sequence complete"));
  manager.To(untargeted.Getter(), untargeted.Setter(), 1.0f, 1.0f);

  manager.Update(0.5f);
  const float frozenA = rootA.value, frozenNestedA = nestedA.value;
  // Null matches nothing, not even the tween that was never given a target.
  EXPECT_EQ(manager.KillTarget(nullptr), 0);
  // The count includes the tween inside the sequence, and both kill callbacks have run by the time
  // the call returns.
  EXPECT_EQ(manager.KillTarget(&objectA), 2);
  EXPECT_EQ(events, (std::vector<std::string>{"rootA kill", "nestedA kill"}));
  // What remains is rootB, the sequence and the untargeted tween; nestedB is not counted, as it
  // belongs to the sequence.
  EXPECT_EQ(manager.ActiveCount(), 3);

  EXPECT_EQ(manager.KillTarget(&objectB, true), 2);  // completes: end values set and completion run
  EXPECT_EQ(rootB.value, 1.0f);
  EXPECT_EQ(nestedB.value, 1.0f);
  EXPECT_FALSE(hb.IsActive());

  manager.Update(1.0f);
  // A killed tween leaves its value where it stood instead of jumping to the end or back to the
  // start.
  EXPECT_EQ(rootA.value, frozenA);
  EXPECT_EQ(nestedA.value, frozenNestedA);
  EXPECT_EQ(untargeted.value, 1.0f);
  // The sequence still completes, though one of its tweens was killed and the other finished
  // early.
  EXPECT_EQ(events,
            (std::vector<std::string>{"rootA kill", "nestedA kill", "rootB complete", "sequence complete"}));
}

TEST(TweenHandleTest, KillAllStopsEverythingAlsoFromInsideAnUpdate) {
  TweenManager manager;
  Prop<float> v;
  int kills = 0, completes = 0;
  for (int i = 0; i < 5; ++i) {
    manager.To(v.Getter(), v.Setter(), 1.0f, 1.0f).OnKill([&] { ++kills; }).OnComplete([&] { ++completes; });
  }
  // With no duration, this tween completes in the first update, so KillAll is called while the
  // manager is in the middle of stepping its tweens.
  manager.To(v.Getter(), v.Setter(), 1.0f, 0.0f).OnComplete([&] { manager.KillAll(); });
  manager.Update(0.1f);
  EXPECT_EQ(kills, 5);
  EXPECT_EQ(completes, 0);
  // The tween whose callback made the call is gone too, and the five others must not complete in
  // later updates.
  EXPECT_EQ(manager.ActiveCount(), 0);
  manager.Update(1.0f);
  EXPECT_EQ(completes, 0);
}

}  // namespace
}  // namespace skyrend
