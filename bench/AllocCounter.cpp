#include "AllocCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

// The benchmark program replaces the C allocator's entry points and forwards them to glibc's own. Symbols of
// the executable win over the C library's for every shared library in the process, so an allocation made by
// Bullet, Detour, SQLite or libstdc++ passes through here exactly once. operator new is left to libstdc++,
// whose every form ends in one of these calls: counting it as well would count one allocation twice.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
void __libc_free(void* p);
}

namespace {

// Constant-initialised, so the C library may allocate before any constructor of this program has run.
constinit std::atomic<std::uint64_t> g_allocations{0};

void Count() {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
}

bool IsPowerOfTwo(std::size_t n) {
  return n != 0 && (n & (n - 1)) == 0;
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) noexcept {
  Count();
  return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
  Count();
  return __libc_calloc(count, size);
}

// Growing or moving a block costs as much as a new one; realloc(p, 0) frees and is not an allocation.
void* realloc(void* p, std::size_t size) noexcept {
  if (size != 0 || p == nullptr) Count();
  return __libc_realloc(p, size);
}

void free(void* p) noexcept {
  __libc_free(p);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
  Count();
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  Count();
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
  if (!IsPowerOfTwo(alignment) || alignment % sizeof(void*) != 0) return EINVAL;
  Count();
  void* p = __libc_memalign(alignment, size);
  if (p == nullptr) return ENOMEM;
  *out = p;
  return 0;
}

void* valloc(std::size_t size) noexcept {
  Count();
  return __libc_valloc(size);
}

void* pvalloc(std::size_t size) noexcept {
  Count();
  return __libc_pvalloc(size);
}

}  // extern "C"

namespace skyrend::bench {

std::uint64_t AllocationCount() {
  return g_allocations.load(std::memory_order_relaxed);
}

void ReportAllocations(benchmark::State& state, std::uint64_t before, const std::string& name) {
  const auto iterations = state.iterations();
  state.counters[name] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(iterations > 0 ? iterations : 1);
}

}  // namespace skyrend::bench
