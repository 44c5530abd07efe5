/*
 * Measures one update of a tween manager that holds 1,000 running tweens, once free and of mixed
 * kinds, once as float tweens grouped in sequences. The tweens read and write plain arrays through
 * small getter and setter functions. A first update runs before the allocation count is read, so
 * the timed loop sees only tweens that are already under way.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "AllocCounter.h"
#include "platform/tween/TweenManager.h"

namespace {

constexpr int TweenCount = 1000;
constexpr float Frame = 1.0f / 60.0f;
constexpr float Forever = 1.0e9f;  // long enough that nothing completes while measured

// The getters and setters hold a reference to this object and an index, so it has to stay in place
// while the manager updates, and the vectors keep their full size from the start.
struct Targets {
  std::vector<float> floats = std::vector<float>(TweenCount);
  std::vector<glm::vec3> positions = std::vector<glm::vec3>(TweenCount);
  // The quaternion's first argument is w, so each rotation starts as the identity; an all-zero
  // quaternion would be no rotation.
  std::vector<glm::quat> rotations = std::vector<glm::quat>(TweenCount, glm::quat(1, 0, 0, 0));
};

// Call it right after the timed loop, since anything allocated in between would be charged to the
// iterations.
void ReportAllocations(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(skyrend::bench::AllocationCount() - before) /
                         static_cast<double>(state.iterations()));
}

}  // namespace

// 1,000 free tweens of mixed kinds (float, vec3, shortest-way rotation, jump arc), all running.
static void BM_TweenStepThousandRunning(benchmark::State& state) {
  skyrend::TweenManager manager;
  Targets t;
  for (int i = 0; i < TweenCount; ++i) {
    // The remainder deals out the four kinds evenly, 250 tweens each, and interleaves them.
    switch (i % 4) {
      case 0:
        manager.To<float>([&t, i] { return t.floats[i]; }, [&t, i](float v) { t.floats[i] = v; }, 1.0f,
                          Forever);
        break;
      case 1:
        manager
            .To<glm::vec3>([&t, i] { return t.positions[i]; }, [&t, i](glm::vec3 v) { t.positions[i] = v; },
                           glm::vec3(1, 2, 3), Forever)
            .SetEase(skyrend::Ease::InOutBack);
        break;
      case 2:
        manager.To<glm::quat>([&t, i] { return t.rotations[i]; },
                              [&t, i](glm::quat v) { t.rotations[i] = v; },
                              glm::angleAxis(2.0f, glm::vec3(0, 1, 0)), Forever);
        break;
      default:
        manager.Jump([&t, i] { return t.positions[i]; }, [&t, i](glm::vec3 v) { t.positions[i] = v; },
                     glm::vec3(4, 0, 4), 1.5f, 1, Forever);
        break;
    }
  }
  manager.Update(Frame);  // start values read outside the measurement
  const auto before = skyrend::bench::AllocationCount();
  for (auto _ : state) {
    manager.Update(Frame);
    // Makes the written values count as used, so the compiler cannot drop the work.
    benchmark::DoNotOptimize(t.floats[0]);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_TweenStepThousandRunning);

// The same 1,000 float tweens held by 100 sequences of 10 joined tweens each.
static void BM_TweenStepThousandInSequences(benchmark::State& state) {
  skyrend::TweenManager manager;
  Targets t;
  for (int s = 0; s < TweenCount / 10; ++s) {
    skyrend::TweenSequence& sequence = manager.Sequence();
    for (int k = 0; k < 10; ++k) {
      // Gives each tween its own float: sequence 3, tween 4 drives index 34, and the last one
      // index 999.
      const int i = s * 10 + k;
      sequence.Join(manager.To<float>([&t, i] { return t.floats[i]; }, [&t, i](float v) { t.floats[i] = v; },
                                      1.0f, Forever));
    }
  }
  // Start values are read here, ahead of the allocation count.
  manager.Update(Frame);
  const auto before = skyrend::bench::AllocationCount();
  for (auto _ : state) {
    manager.Update(Frame);
    benchmark::DoNotOptimize(t.floats[0]);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_TweenStepThousandInSequences);
