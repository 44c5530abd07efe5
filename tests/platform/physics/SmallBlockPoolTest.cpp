/*
 * Tests a pool that hands out aligned blocks and takes them back for reuse, and that a Bullet
 * container works through the allocation hook. A block goes back to the pool it came from.
 * ChunkBytes, the memory the pool has taken, shows whether freed blocks are used again.
 */
#include "platform/physics/internal/SmallBlockPool.h"

#include <LinearMath/btAlignedObjectArray.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/physics/internal/BulletAllocator.h"

namespace skyrend::physics {
namespace {

bool AlignedTo(const void* p, std::size_t alignment) {
  return reinterpret_cast<std::uintptr_t>(p) % alignment == 0;
}

TEST(SmallBlockPoolTest, BlocksOfEverySizeAreAlignedWritableAndApart) {
  SmallBlockPool pool;
  struct Case {
    std::size_t size;
    std::size_t alignment;
  };
  // Size 0 still gives a block. Alignments below 16 are raised to 16, so {40, 4} is checked
  // against 16 but {40, 64} against 64.
  const Case cases[] = {{0, 16},     {1, 16},     {16, 16},     {17, 16}, {48, 16}, {1000, 16},
                        {16000, 16}, {16384, 16}, {100000, 16}, {40, 64}, {40, 4},  {8, 1}};
  std::vector<void*> blocks;
  for (const Case& c : cases) {
    void* p = pool.Allocate(c.size, c.alignment);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(AlignedTo(p, c.alignment < 16 ? 16 : c.alignment)) << c.size << " @" << c.alignment;
    std::memset(p, 0xab, c.size);
    blocks.push_back(p);
  }
  // Writing every block in full did not disturb another block's header: each still frees cleanly.
  for (void* p : blocks) pool.Free(p);
  pool.Free(nullptr);
}

TEST(SmallBlockPoolTest, FreedBlocksAreReusedSoChurnDoesNotGrowThePool) {
  SmallBlockPool pool;
  std::vector<void*> live;
  // Sizes 48, 88, 128, 168 and 208, twenty of each and live together, so the later pairs of 48 and
  // 200 can be served from freed blocks.
  for (int i = 0; i < 100; ++i) live.push_back(pool.Allocate(48 + static_cast<std::size_t>(i % 5) * 40));
  for (void* p : live) pool.Free(p);
  live.clear();
  const std::size_t warmed = pool.ChunkBytes();
  EXPECT_GT(warmed, 0u);
  for (int round = 0; round < 10000; ++round) {
    void* a = pool.Allocate(48);
    void* b = pool.Allocate(200);
    pool.Free(a);
    pool.Free(b);
  }
  EXPECT_EQ(pool.ChunkBytes(), warmed);
}

TEST(SmallBlockPoolTest, ABlockFreedIsTheNextOfItsSizeHandedOut) {
  SmallBlockPool pool;
  void* a = pool.Allocate(64);
  pool.Free(a);
  // A request for 60 is served by the freed block of 64, so the two must round to the same block
  // size.
  EXPECT_EQ(pool.Allocate(60), a);
}

TEST(SmallBlockPoolDeathTest, ASecondFreeOfTheSameBlockStopsTheProgram) {
  SmallBlockPool pool;
  void* a = pool.Allocate(64);
  pool.Free(a);
  // EXPECT_DEATH runs the second Free in a child process and looks for the text in what that
  // process writes to stderr.
  EXPECT_DEATH(pool.Free(a), "did not hand out");
}

TEST(SmallBlockPoolTest, BulletObjectsLiveAndDieThroughTheHook) {
  // Whatever the build chose, Bullet's own containers must work through it.
  btAlignedObjectArray<int> numbers;
  // The array reallocates as it grows, so this allocates, copies and frees at many sizes.
  for (int i = 0; i < 5000; ++i) numbers.push_back(i);
  EXPECT_EQ(numbers[4999], 4999);
  static_cast<void>(BulletUsesBlockPool());
}

}  // namespace
}  // namespace skyrend::physics
