// The game's one memory pool: every loaded file, shape sheet and work buffer
// comes from it, and nothing goes back to the system before shutdown.
//
// Each block, free or used, starts with a 12-byte header (int32 size of the
// whole block, int32 next and previous block of its list as offsets into the
// region, -1 for none) and ends with a guard byte: 'w' while in use, 'f' once
// freed. Allocation is best fit over the free list; a freed block merges with
// the free blocks that touch it. The caller's bytes start right after the
// header, so they carry no alignment beyond one byte: the pool serves file
// images and pixel buffers, which are read byte-wise.
#pragma once

#include <cstdint>
#include <functional>

inline constexpr std::int32_t kPoolHeaderSize = 12;
inline constexpr std::uint8_t kPoolGuardUsed = 'w';
inline constexpr std::uint8_t kPoolGuardFree = 'f';

// Called when no free block fits; returns true when it freed something. It
// adds 1 to the counter when it could free nothing, which ends the retries.
using PoolExhaustedCallback = bool (*)(int& counter);

// True when the pool exists afterwards (also when it existed already; its
// size is then left alone).
bool CreatePool(std::int64_t size);
void ReleasePool();
bool PoolCreated();
std::int32_t PoolSize();

// Null for a size of 0 or less, before the pool exists, or when nothing fits.
void* PoolAlloc(std::int64_t size);
void* PoolAllocZeroed(std::int64_t count, std::int64_t size);
// Always null, so callers store the result back into their pointer. Null,
// a pointer outside the pool and a block whose guard is not 'w' are ignored.
void* PoolFree(void* block);

std::int32_t PoolFreeBytes();
// -1 when a used block's guard byte is broken.
std::int32_t PoolUsedBytes();
std::int32_t PoolBlockSize(const void* block);
bool PoolBlockIntact(const void* block);
// 1 when every used block is intact and free + used is the pool size (and
// before the pool exists), else 0. Advisory: screens call it around heavy work.
int CheckPool();

void SetPoolExhaustedCallback(PoolExhaustedCallback callback);

// Start-up's request: 40,000,000 bytes, then 100,000 less at each refusal
// down to 4,000,000. Returns the size obtained, 0 when every request failed.
inline constexpr std::int32_t kPoolFirstRequest = 40'000'000;
inline constexpr std::int32_t kPoolRequestStep = 100'000;
inline constexpr std::int32_t kPoolLastRequest = 4'000'000;
std::int32_t TakeGamePool(const std::function<bool(std::int32_t)>& create);
