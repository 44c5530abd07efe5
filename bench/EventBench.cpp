/*
 * Measures the time and heap allocations of raising one event that calls a member function on ten
 * listeners. They subscribe before the count is read, so subscribing is left out.
 */
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "platform/Event.h"

namespace {
struct Listener {
  int hits = 0;
  void OnTicked(int v) { hits += v; }
};
}  // namespace

static void BM_EventRaiseTenSubscribers(benchmark::State& state) {
  skyrend::Event<int> ticked;
  Listener listeners[10];
  for (auto& l : listeners) ticked.Subscribe(&l, &Listener::OnTicked);
  auto before = skyrend::bench::AllocationCount();
  for (auto _ : state) {
    ticked.Raise(1);
    // Using a listener's total keeps the compiler from dropping the handlers' work.
    benchmark::DoNotOptimize(listeners[9].hits);
  }
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(skyrend::bench::AllocationCount() - before) /
                         static_cast<double>(state.iterations()));
}
BENCHMARK(BM_EventRaiseTenSubscribers);
