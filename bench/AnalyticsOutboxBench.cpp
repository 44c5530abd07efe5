#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "AllocCounter.h"
#include "BenchSetup.h"
#include "platform/analytics/OutboxAnalytics.h"

// One "soft_spent" report, the largest the game sends, with a flush every 60 reports (a frame's worth and
// far more than a frame sends), so the figure includes the amortised write to the OS.
static void BM_OutboxReportEvent(benchmark::State& state) {
  const std::string dir = skyrend::bench::MakeTempDir();
  if (dir.empty()) {
    state.SkipWithError("no temporary folder could be made");
    return;
  }
  {
    skyrend::OutboxAnalytics outbox(skyrend::OutboxAnalytics::PathIn(dir));
    skyrend::AnalyticsFields fields{{"type", "Upgrade"}, {"name", "Health"}, {"amount", 120}, {"count", 7}};
    int n = 0;
    auto before = skyrend::bench::AllocationCount();
    for (auto _ : state) {
      outbox.ReportEvent("soft_spent", fields);
      if (++n % 60 == 0) outbox.Flush();
    }
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(skyrend::bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OutboxReportEvent);
