#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/scene/TransformTweens.h"
#include "platform/scene/WaitForTween.h"
#include "platform/scene/World.h"

namespace skyrend {
namespace {

TEST(SceneTweenTest, TransformTweenStepsWithGameTimeAndDiesWithItsObject) {
  World w;
  auto& o = w.CreateObject("box");
  TweenHandle h = TransformTweens::Move(o, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).Handle();
  w.Frame(0.5f);
  EXPECT_NEAR(o.Position().x, 5.0f, 1e-4f);
  w.Destroy(&o);
  w.Frame(0.1f);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(w.Tweens().ActiveCount(), 0);
}

TEST(SceneTweenTest, ScaleFromZeroIsAppliedAtOnce) {
  World w;
  auto& o = w.CreateObject("pop");
  TransformTweens::Scale(o, 1.0f, 0.3f).From(glm::vec3(0.0f));
  EXPECT_EQ(o.LocalScale(), glm::vec3(0.0f));
}

TEST(SceneTweenTest, RoutineWaitsForATweenAndAnEmptyHandleWaitsOneFrame) {
  class Mover : public Behaviour {
   public:
    int stage = 0;
    Routine Run() {
      co_await WaitForTween(TransformTweens::LocalMoveY(Owner(), 2.0f, 0.3f).Handle());
      stage = 1;
      co_await WaitForTween(TweenHandle());
      stage = 2;
    }
  };
  World w;
  auto* m = w.CreateObject("m").AddComponent<Mover>();
  m->StartRoutine(m->Run());
  w.Frame(0.2f);
  EXPECT_EQ(m->stage, 0);
  w.Frame(0.2f);  // the tween completes in the tween stage; the routine sees it on its next step
  w.Frame(0.01f);
  EXPECT_EQ(m->stage, 1);
  EXPECT_FLOAT_EQ(m->Owner().LocalPosition().y, 2.0f);
  w.Frame(0.01f);
  EXPECT_EQ(m->stage, 2);
}

struct TweenCalls {
  int updates = 0, completes = 0, kills = 0;
};

// Starts a tween on another object from one of the places game code runs; its callbacks count into a
// journal that outlives the starter.
class Starter : public Behaviour {
 public:
  enum class From { Create, Frame, Routine, DelayedCall, TweenCallback };
  Starter(SceneObject& target, From from, TweenCalls& calls) : _target(&target), _from(from), _calls(calls) {
    ExposeOperation("Go", [this] { Go(); });
  }
  const char* TypeName() const override { return "Starter"; }
  TweenHandle tween;

 protected:
  void OnCreate() override {
    if (_from == From::Create) Go();
    if (_from == From::Routine) StartRoutine(GoLater());
    if (_from == From::DelayedCall) Invoke("Go", 0.05f);
    if (_from == From::TweenCallback)
      GetWorld().Tweens().To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 0.05f).OnComplete([this] {
        Go();
      });
  }
  void OnFrame(float) override {
    if (_from == From::Frame && !tween.IsActive()) Go();
  }

 private:
  Routine GoLater() {
    co_await WaitForNextFrame();
    Go();
  }
  void Go() {
    TweenCalls& calls = _calls;
    tween = TransformTweens::MoveX(*_target, 10.0f, 1.0f)
                .SetEase(Ease::Linear)
                .OnUpdate([&calls] { ++calls.updates; })
                .OnComplete([&calls] { ++calls.completes; })
                .OnKill([&calls] { ++calls.kills; })
                .Handle();
  }
  Handle<SceneObject> _target;
  From _from;
  TweenCalls& _calls;
};

TEST(SceneTweenTest, ATweenDiesSilentlyWithTheBehaviourThatStartedIt) {
  using From = Starter::From;
  for (From from : {From::Create, From::Frame, From::Routine, From::DelayedCall, From::TweenCallback}) {
    SCOPED_TRACE(static_cast<int>(from));
    TweenCalls calls;
    World w;
    auto& target = w.CreateObject("target");
    auto& owner = w.CreateObject("owner");
    auto* starter = owner.AddComponent<Starter>(target, from, calls);
    for (int i = 0; i < 10 && !starter->tween.IsActive(); ++i) w.Frame(0.05f);
    TweenHandle h = starter->tween;
    ASSERT_TRUE(h.IsActive());
    w.Frame(0.2f);
    EXPECT_GT(calls.updates, 0);
    w.Destroy(&owner);
    w.Frame(0.05f);  // still stepped in the frame of the destruction, which comes at its end
    const float x = target.Position().x;
    const int updates = calls.updates;
    for (int i = 0; i < 30; ++i) w.Frame(0.05f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(target.Position().x, x);  // the target lives on, no longer moved
    EXPECT_EQ(calls.updates, updates);
    EXPECT_EQ(calls.completes, 0);
    EXPECT_EQ(calls.kills, 0);  // not even OnKill: it would run for an owner that is gone
  }
}

TEST(SceneTweenTest, AnUnlinkedTweenOutlivesItsStarterAndATargetKillStillCallsOnKill) {
  TweenCalls calls;
  World w;
  auto& target = w.CreateObject("target");
  auto& owner = w.CreateObject("owner");
  auto* starter = owner.AddComponent<Starter>(target, Starter::From::Create, calls);
  TweenHandle linked = starter->tween;
  TweenHandle free = TransformTweens::MoveY(target, 5.0f, 0.5f).OnKill([&] { ++calls.kills; }).Handle();
  EXPECT_TRUE(free.IsActive());
  // Made outside any behaviour: nobody owns it, so the starter's death leaves it alone.
  w.Destroy(&owner);
  w.Frame(0.1f);
  EXPECT_FALSE(linked.IsActive());
  EXPECT_TRUE(free.IsActive());
  w.Destroy(&target);
  w.Frame(0.1f);
  EXPECT_FALSE(free.IsActive());
  EXPECT_EQ(calls.kills, 1);  // killed with its target, which is not the same as an owner gone
}

TEST(SceneTweenTest, ATweenCallbackThatThrowsNamesTheOwnersTypeAndObject) {
  struct Thrower : Behaviour {
    const char* TypeName() const override { return "Thrower"; }
    void OnCreate() override {
      GetWorld().Tweens().To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 0.1f).OnComplete([] {
        throw 42;  // not even a std::exception
      });
    }
  };
  World w;
  LogCapture log;
  w.CreateObject("Juggler").AddComponent<Thrower>();
  w.Frame(0.2f);
  EXPECT_TRUE(log.Contains("OnComplete of Thrower 'Juggler' failed"))
      << (log.Lines().empty() ? "" : log.Lines()[0].text);
}

}  // namespace
}  // namespace skyrend
