#pragma once
// Counts heap allocations made by this process, so a benchmark can report allocations per iteration.
#include <cstdint>

namespace skyrend::bench {
std::uint64_t AllocationCount();
}
