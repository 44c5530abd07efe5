#include "platform/physics/internal/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>

#include "platform/physics/internal/SmallBlockPool.h"

#if defined(__SANITIZE_ADDRESS__)
#define SKYREND_BULLET_ON_MALLOC 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKYREND_BULLET_ON_MALLOC 1
#endif
#endif

namespace skyrend::physics {

#ifdef SKYREND_BULLET_ON_MALLOC

bool BulletUsesBlockPool() {
  return false;
}

#else

namespace {

// Never destroyed: Bullet objects owned by other static objects may be freed after this file's statics.
SmallBlockPool& Pool() {
  static SmallBlockPool* pool = new SmallBlockPool();
  return *pool;
}

void* Allocate(std::size_t size, int alignment) {
  return Pool().Allocate(size,
                         alignment > 0 ? static_cast<std::size_t>(alignment) : SmallBlockPool::kAlignment);
}

void Free(void* p) {
  Pool().Free(p);
}

// Runs while the program starts, before main and so before any Bullet allocation: a block Bullet took from
// malloc must never come back to the pool.
const bool kInstalled = [] {
  Pool();
  btAlignedAllocSetCustomAligned(&Allocate, &Free);
  return true;
}();

}  // namespace

bool BulletUsesBlockPool() {
  return kInstalled;
}

#endif

}  // namespace skyrend::physics
