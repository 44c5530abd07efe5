/*
 * Serves small requests from one free list per block size and the rest from malloc. Allocate picks
 * the class that fits the request plus its header and pops that list, calling Refill to carve a
 * new chunk when it is empty. Free reads the header before the pointer to learn which list takes
 * the block back, or whether free() does. The mutex guards the lists and the chunk chain; large
 * blocks bypass it.
 */
#include "platform/physics/internal/SmallBlockPool.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace skyrend::physics {

namespace {

// Sits just before every block handed out; keeps the block 16-byte aligned.
struct alignas(SmallBlockPool::kAlignment) BlockHeader {
  void* base;  // large blocks: what malloc returned
  std::uint32_t sizeClass;
  std::uint32_t check;
};
static_assert(sizeof(BlockHeader) == SmallBlockPool::kAlignment);

constexpr std::uint32_t kCheck = 0x5b10c4a1u;
constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::size_t kChunkHeader = SmallBlockPool::kAlignment;  // the link to the previous chunk

// Block sizes, header included: 16-byte steps while small, then four sizes per doubling.
constexpr std::size_t ClassBytes(int c) {
  if (c < 8) return 32 + 16 * static_cast<std::size_t>(c);  // 32 .. 144
  // For c = 10, step is 2 and base 128, giving 128 + 32 * 3 = 224; the last class, 35, gives 8192
  // + 2048 * 4 = 16384.
  const int step = c - 8;
  const std::size_t base = std::size_t{128} << (step / 4);
  return base + base / 4 * static_cast<std::size_t>(step % 4 + 1);  // 160, 192, 224, 256, 320, ...
}

BlockHeader* HeaderOf(void* p) {
  return static_cast<BlockHeader*>(p) - 1;
}

// Going on with a block the pool did not hand out would hand the same memory out twice.
[[noreturn]] void Corrupt(const char* why) {
  std::fprintf(stderr, "SmallBlockPool: %s\n", why);
  std::abort();
}

}  // namespace

SmallBlockPool::~SmallBlockPool() {
  while (_chunks) {
    void* previous = *static_cast<void**>(_chunks);
    std::free(_chunks);
    _chunks = previous;
  }
}

int SmallBlockPool::ClassFor(std::size_t bytes) {
  for (int c = 0; c < static_cast<int>(kClassCount); ++c)
    if (ClassBytes(c) >= bytes) return c;
  return -1;
}

void* SmallBlockPool::Allocate(std::size_t size, std::size_t alignment) {
  if (alignment == 0 || (alignment & (alignment - 1)) != 0) Corrupt("alignment is not a power of two");
  // Testing size before the header is added keeps a huge size from wrapping in the sum. A size of
  // 16370 passes, but needs 16386 with its header, so ClassFor returns -1 and malloc serves it.
  const int sizeClass = alignment <= kAlignment && size < ClassBytes(kClassCount - 1)
                            ? ClassFor(size + sizeof(BlockHeader))
                            : -1;
  if (sizeClass < 0) {
    const std::size_t align = alignment < kAlignment ? kAlignment : alignment;
    void* base = std::malloc(size + align + sizeof(BlockHeader));
    if (!base) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(base) + sizeof(BlockHeader);
    // Rounding up from one header past base leaves room for the header right before p: with base
    // 0x1010 and align 64, start is 0x1020, p is 0x1040 and its header sits at 0x1030.
    auto* p = reinterpret_cast<void*>((start + align - 1) & ~(std::uintptr_t{align} - 1));
    *HeaderOf(p) = {base, kLargeClass, kCheck};
    return p;
  }
  std::lock_guard lock(_mutex);
  if (!_free[sizeClass]) Refill(sizeClass);
  FreeBlock* block = _free[sizeClass];
  _free[sizeClass] = block->next;
  auto* header = reinterpret_cast<BlockHeader*>(block);
  *header = {nullptr, static_cast<std::uint32_t>(sizeClass), kCheck};
  return header + 1;
}

void SmallBlockPool::Free(void* p) {
  if (!p) return;
  BlockHeader* header = HeaderOf(p);
  if (header->check != kCheck) Corrupt("freed a block it did not hand out (or one written before its start)");
  if (header->sizeClass == kLargeClass) {
    std::free(header->base);
    return;
  }
  if (header->sizeClass >= kClassCount) Corrupt("a block's header was overwritten");
  std::lock_guard lock(_mutex);
  header->check = 0;  // a second free of the same block stops at the check above
  auto* block = reinterpret_cast<FreeBlock*>(header);
  // The link overlays only base, the header's first field, so sizeClass can still be read on the
  // next line.
  block->next = _free[header->sizeClass];
  _free[header->sizeClass] = block;
}

std::size_t SmallBlockPool::ChunkBytes() const {
  std::lock_guard lock(_mutex);
  return _chunkBytes;
}

// The caller must hold _mutex. A chunk takes as many whole blocks as fit: 2047 of 32 bytes, but
// only 3 of 16384.
void SmallBlockPool::Refill(int sizeClass) {
  const std::size_t blockBytes = ClassBytes(sizeClass);
  const std::size_t blocks = (kChunkBytes - kChunkHeader) / blockBytes;
  auto* chunk = static_cast<unsigned char*>(std::malloc(kChunkHeader + blocks * blockBytes));
  if (!chunk) throw std::bad_alloc();
  *reinterpret_cast<void**>(chunk) = _chunks;
  _chunks = chunk;
  _chunkBytes += kChunkHeader + blocks * blockBytes;
  // Pushing the last block first leaves the lowest address at the head, so a new chunk is handed
  // out in rising order.
  for (std::size_t i = blocks; i-- > 0;) {
    auto* block = reinterpret_cast<FreeBlock*>(chunk + kChunkHeader + i * blockBytes);
    block->next = _free[sizeClass];
    _free[sizeClass] = block;
  }
}

}  // namespace skyrend::physics
