#pragma once
// Recycles freed memory blocks by size, so that a physics library that allocates and frees small arrays and
// tree nodes whenever pairs of objects meet or part costs no trip to the C allocator once the world has
// reached its working size. Blocks of up to 16 KB come from chunks that are kept until the pool goes; larger
// blocks and over-aligned ones go straight to malloc. Thread-safe.
#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace skyrend::physics {

class SmallBlockPool {
 public:
  static constexpr std::size_t kAlignment = 16;

  SmallBlockPool() = default;
  ~SmallBlockPool();
  SmallBlockPool(const SmallBlockPool&) = delete;
  SmallBlockPool& operator=(const SmallBlockPool&) = delete;

  // Never null: throws std::bad_alloc when the system has no memory left. `alignment` must be a power of two.
  void* Allocate(std::size_t size, std::size_t alignment = kAlignment);
  // Takes a block of this pool (or null).
  void Free(void* p);

  // Memory the pool holds in chunks, used or free: a bound on what the recycled blocks cost.
  std::size_t ChunkBytes() const;

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  static constexpr std::size_t kClassCount = 36;
  static constexpr std::uint32_t kLargeClass = 0xffffffffu;

  static int ClassFor(std::size_t bytes);
  void Refill(int sizeClass);

  mutable std::mutex _mutex;
  std::array<FreeBlock*, kClassCount> _free{};
  void* _chunks = nullptr;  // each chunk starts with the pointer to the one made before it
  std::size_t _chunkBytes = 0;
};

}  // namespace skyrend::physics
