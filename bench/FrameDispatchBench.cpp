/*
 * Times World::Frame with many objects, each carrying one behaviour that overrides the frame,
 * physics-step and after-frame hooks. The world is filled and run for a few frames before
 * allocations are counted.
 */
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "platform/scene/World.h"

namespace {

class Busy : public skyrend::Behaviour {
 public:
  float frames = 0, steps = 0, afters = 0;

 protected:
  void OnFrame(float dt) override { frames += dt; }
  void OnPhysicsStep(float dt) override { steps += dt; }
  void OnAfterFrame(float dt) override { afters += dt; }
};

// 10,000 live behaviours, each frame one physics step (0.02 s frames), every hook touching a member.
void BM_FrameDispatch10kBehaviours(benchmark::State& state) {
  skyrend::World world;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) world.CreateObject("b").AddComponent<Busy>();
  for (int i = 0; i < 3; ++i) world.Frame(0.02f);  // starts and list merges done
  const auto before = skyrend::bench::AllocationCount();
  for (auto _ : state) world.Frame(0.02f);
  state.counters["allocs/frame"] = static_cast<double>(skyrend::bench::AllocationCount() - before) /
                                   static_cast<double>(state.iterations());
  // Dividing the simulated time by the step length gives the number of physics steps. Both totals
  // include the warm-up frames: 2.06 s over 103 frames is 103 steps, or 1 per frame.
  state.counters["steps/frame"] =
      static_cast<double>(world.Time().fixedTime / 0.02) / static_cast<double>(world.Time().frameCount);
}
BENCHMARK(BM_FrameDispatch10kBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
