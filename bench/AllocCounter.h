#pragma once
// Counts heap allocations made by this process at the C allocator, so a benchmark can report allocations per
// iteration that include what Bullet, Detour and SQLite take through malloc as well as every operator new.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace skyrend::bench {

std::uint64_t AllocationCount();

// Sets `state.counters[name]` to the allocations made since `before`, per iteration.
void ReportAllocations(benchmark::State& state, std::uint64_t before,
                       const std::string& name = "allocs/iter");

}  // namespace skyrend::bench
