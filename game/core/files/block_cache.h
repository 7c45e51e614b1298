// The block cache: on-demand data blocks (shape files of unit icons and of
// terrain tiles at each zoom level) kept resident in pool memory, the least
// recently used unlocked one dropped when the pool runs short.
//
// A block is addressed by (group start, index) and lives in slot
// group start + index. Its data pointer lives in the caller's owner cell, so
// a null cell means "not resident" and drawing code simply skips it.
#pragma once

#include <cstddef>
#include <cstdint>

using BlockAllocFn = void* (*)(std::int64_t size);
using BlockFreeFn = void* (*)(void* block);  // returns null, stored back into the cell
using BlockSizeFn = std::int64_t (*)(const char* path);
using BlockNameFn = void (*)(char* path, std::size_t capacity, int groupStart, int index);
using BlockLoadFn = void* (*)(const char* path, void* buffer);

inline constexpr int kBlockCacheSlots = 4550;  // the game's cache
inline constexpr std::size_t kBlockPathSize = 260;
inline constexpr std::int32_t kBlockGroupWritable = 2;  // group flag: blocks may be written back

#pragma pack(push, 1)
// Packed because the slot table itself comes from the pool, which gives
// byte-aligned memory.
struct BlockSlot {
    void** ownerCell;
    std::int32_t groupStart;
    std::uint32_t useStamp;
    std::int32_t groupCount;
    std::int32_t blockSize;  // 0 or less: ask the size callback
    std::uint8_t changed;
    std::int32_t flags;
    std::uint8_t inUse;
    std::uint8_t locked;
};
#pragma pack(pop)

// Count, or -1 when allocate, free, size or name is missing, a cache exists
// already, or the slot table cannot be allocated.
int InitBlockCache(int count, BlockAllocFn allocate, BlockFreeFn free, BlockSizeFn size,
                   BlockNameFn name, BlockLoadFn load);
// Frees the slot table (resident blocks go with the pool).
void FreeBlockCache();
int BlockCacheSlotCount();

// First slot of the new group, or -1 when no run of count free slots exists.
int RegisterBlockGroup(int count, std::int32_t blockSize, void** ownerCells, std::int32_t flags);

bool LoadBlock(int groupStart, int index);
bool EvictOldestBlock(int exceptSlot);
bool WriteBackBlock(int groupStart, int index, bool force);
void LockBlock(int groupStart, int index);
void UnlockBlock(int groupStart, int index);

// Read access for tests and the picture banks.
const BlockSlot* BlockCacheSlot(int slot);
std::uint32_t BlockCacheUseCounter();
void SetBlockCacheUseCounter(std::uint32_t value);

// The pool's exhaustion callback: evicts the oldest unlocked block; adds 1 to
// the counter when there was none.
bool OnPoolExhausted(int& counter);
