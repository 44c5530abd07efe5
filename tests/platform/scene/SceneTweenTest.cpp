#include <gtest/gtest.h>

#include "platform/scene/World.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/WaitForTween.h"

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

}  // namespace
}  // namespace skyrend
