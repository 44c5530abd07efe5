// The order of one frame, pinned as a table: every stage hook, every behaviour hook and every scheduled kind
// of game code writes its name into one journal.
#include <gtest/gtest.h>

#include "ProbeBehaviour.h"
#include "platform/tween/TweenManager.h"

namespace skyrend {
namespace {
using testing::Journal;
using testing::ProbeBehaviour;

class Scheduled : public Behaviour {
 public:
  explicit Scheduled(Journal& j) : _j(j) {
    ExposeOperation("Call", [this] { _j.lines.push_back("delayed call"); });
  }
  Routine EveryFrame() {
    for (;;) {
      co_await WaitForNextFrame();
      _j.lines.push_back("routine");
    }
  }
  Routine EveryPhysicsStep() {
    for (;;) {
      co_await WaitForPhysicsStep();
      _j.lines.push_back("routine after the physics step");
    }
  }

 private:
  Journal& _j;
};

TEST(FrameOrderTest, OneFrameRunsEveryStageInItsPlace) {
  Journal j;  // outlives the world, whose teardown still writes to it
  World w;
  const std::pair<FrameStage, const char*> stages[] = {
      {FrameStage::Input, "input"},
      {FrameStage::PhysicsSync, "physics sync"},
      {FrameStage::PhysicsSimulate, "physics simulate"},
      {FrameStage::PhysicsContacts, "physics contacts"},
      {FrameStage::Tweens, "tweens stage"},
      {FrameStage::Animation, "animation"},
      {FrameStage::Navigation, "navigation"},
      {FrameStage::Constraints, "constraints"},
      {FrameStage::Camera, "camera"},
      {FrameStage::Particles, "particles"},
      {FrameStage::Render, "render"},
  };
  for (auto& [stage, name] : stages)
    w.AddStageHook(stage, [&j, name = name](float) { j.lines.push_back(name); });
  w.CreateObject("probe").AddComponent<ProbeBehaviour>(j, "behaviour");
  auto* scheduled = w.CreateObject("scheduled").AddComponent<Scheduled>(j);
  auto& victim = w.CreateObject("victim");
  victim.AddComponent<ProbeBehaviour>(j, "victim", 100);  // runs last in every hook, so it can be left out
  w.Frame(0.001f);                                        // starts everything; no physics step is due yet

  scheduled->StartRoutine(scheduled->EveryFrame());
  scheduled->StartRoutine(scheduled->EveryPhysicsStep());
  scheduled->Invoke("Call", 0.0f);
  float value = 0;
  w.Tweens().To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 10.0f).OnUpdate([&] {
    j.lines.push_back("tween");
  });
  w.Destroy(&victim);
  j.lines.clear();
  w.Frame(0.019f);  // 0.02 s gathered: exactly one physics step

  std::vector<std::string> seen;
  for (auto& line : j.lines)
    if (!line.starts_with("victim.") || line == "victim.destroy") seen.push_back(line);
  const std::vector<std::string> expected = {
      "input",
      "physics sync",
      "behaviour.physics",
      "physics simulate",
      "physics contacts",
      "routine after the physics step",
      "behaviour.frame",
      "routine",
      "delayed call",
      "tween",
      "tweens stage",
      "animation",
      "navigation",
      "behaviour.after",
      "constraints",
      "camera",
      "particles",
      "victim.destroy",
      "render",
  };
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace skyrend
