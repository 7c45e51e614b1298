/*
 * Carves one calloc region into adjoining blocks, each on either the free or the used list.
 * PoolAlloc unlinks the best fit, splits off a tail that can hold a header and moves the block to
 * the used list; PoolFree moves it back and merges it with its free neighbours. The links live in
 * the region, the list heads in gPool. After these moves SumsConsistent walks both lists. Nothing
 * is locked, so calls must not overlap.
 */
#include "game/core/memory/memory_pool.h"

#include <cstdlib>
#include <cstring>

namespace {

// Offset 0 is a real block, the first one, so the end of a list needs a negative mark.
constexpr std::int32_t kNone = -1;
constexpr std::int32_t kPoolSlack = 4;  // the region is taken this much larger

struct Pool {
    std::uint8_t* region = nullptr;
    std::int32_t size = 0;
    std::int32_t freeHead = kNone;
    std::int32_t usedHead = kNone;
    // Totals as of the last walk; linking and unlinking do not keep them up to date.
    std::int32_t freeSum = 0;
    std::int32_t usedSum = 0;
    PoolExhaustedCallback exhausted = nullptr;
};

constexpr int kExhaustedRetryLimit = 1;

Pool gPool;

// Header fields live at arbitrary byte offsets, so they are copied, not cast.
std::int32_t Field(std::int32_t block, int index)
{
    std::int32_t v;
    std::memcpy(&v, gPool.region + block + 4 * index, 4);
    return v;
}
void SetField(std::int32_t block, int index, std::int32_t v)
{
    std::memcpy(gPool.region + block + 4 * index, &v, 4);
}
std::int32_t SizeOf(std::int32_t b) { return Field(b, 0); }
std::int32_t NextOf(std::int32_t b) { return Field(b, 1); }
std::int32_t PrevOf(std::int32_t b) { return Field(b, 2); }
void SetSize(std::int32_t b, std::int32_t v) { SetField(b, 0, v); }
void SetNext(std::int32_t b, std::int32_t v) { SetField(b, 1, v); }
void SetPrev(std::int32_t b, std::int32_t v) { SetField(b, 2, v); }
// Finds the guard through the size field, so the size must be set before the guard is touched.
std::uint8_t& GuardOf(std::int32_t b) { return gPool.region[b + SizeOf(b) - 1]; }

void PushFront(std::int32_t& head, std::int32_t block)
{
    SetPrev(block, kNone);
    SetNext(block, head);
    if (head != kNone) SetPrev(head, block);
    head = block;
}

void Unlink(std::int32_t& head, std::int32_t block)
{
    // The block keeps its own stale links until PushFront overwrites them.
    const std::int32_t next = NextOf(block);
    const std::int32_t prev = PrevOf(block);
    if (prev != kNone) SetNext(prev, next);
    else head = next;
    if (next != kNone) SetPrev(next, prev);
}

std::int32_t SumFree()
{
    std::int64_t sum = 0;
    for (std::int32_t b = gPool.freeHead; b != kNone; b = NextOf(b)) sum += SizeOf(b);
    return static_cast<std::int32_t>(sum);
}

std::int32_t SumUsed()
{
    std::int64_t sum = 0;
    for (std::int32_t b = gPool.usedHead; b != kNone; b = NextOf(b)) {
        // The -1 makes SumsConsistent fail whatever the free sum is.
        if (GuardOf(b) != kPoolGuardUsed) return -1;
        sum += SizeOf(b);
    }
    return static_cast<std::int32_t>(sum);
}

bool SumsConsistent()
{
    gPool.freeSum = SumFree();
    gPool.usedSum = SumUsed();
    // Each byte belongs to one block, so the sizes, headers and guards included, must add up to
    // the region. The addition is done in 64 bits because damaged sizes could overflow 32.
    return gPool.usedSum >= 0 &&
           static_cast<std::int64_t>(gPool.freeSum) + gPool.usedSum == gPool.size;
}

// Smallest free block of at least `needed` bytes; the first of equal sizes.
std::int32_t BestFit(std::int32_t needed)
{
    std::int32_t best = kNone;
    for (std::int32_t b = gPool.freeHead; b != kNone; b = NextOf(b)) {
        const std::int32_t size = SizeOf(b);
        if (size >= needed && (best == kNone || size < SizeOf(best))) best = b;
    }
    return best;
}

// The block offset behind a caller's pointer, or kNone when the pointer
// cannot be the start of a pool block.
std::int32_t BlockOf(const void* p)
{
    if (p == nullptr || gPool.region == nullptr) return kNone;
    const auto* bytes = static_cast<const std::uint8_t*>(p);
    if (bytes < gPool.region + kPoolHeaderSize || bytes >= gPool.region + gPool.size) return kNone;
    const auto block = static_cast<std::int32_t>(bytes - gPool.region) - kPoolHeaderSize;
    // The 12 bytes before p are read as a header and ruled out when the size is no larger than a
    // header or reaches past the region. The lists are not searched.
    const std::int32_t size = SizeOf(block);
    if (size <= kPoolHeaderSize || size > gPool.size - block) return kNone;
    return block;
}

// Merges the freed block with touching free blocks until none touches it.
void MergeFree(std::int32_t block)
{
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::int32_t b = gPool.freeHead; b != kNone; b = NextOf(b)) {
            if (b == block) continue;
            std::int32_t first, later;
            if (b + SizeOf(b) == block) first = b, later = block;
            else if (block + SizeOf(block) == b) first = block, later = b;
            else continue;
            // The lower block stays on the list and grows over the higher one, whose header
            // becomes plain free bytes. The walk then starts again, since the larger block may
            // touch another: freeing 100..149 between free 0..99 and 150..199 takes two merges.
            Unlink(gPool.freeHead, later);
            SetSize(first, SizeOf(first) + SizeOf(later));
            block = first;
            merged = true;
            break;
        }
    }
}

} // namespace

bool CreatePool(std::int64_t size)
{
    if (gPool.region != nullptr) return true;
    if (size <= kPoolHeaderSize || size > INT32_MAX - kPoolSlack) return false;
    auto* region = static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(size) + kPoolSlack, 1));
    if (region == nullptr) return false;
    gPool.region = region;
    gPool.size = static_cast<std::int32_t>(size);
    gPool.freeHead = 0;
    gPool.usedHead = kNone;
    SetSize(0, gPool.size);
    SetNext(0, kNone);
    SetPrev(0, kNone);
    gPool.freeSum = gPool.size;
    gPool.usedSum = 0;
    return true;
}

void ReleasePool()
{
    std::free(gPool.region);
    // The callback survives the release, so a pool created later still has it.
    const PoolExhaustedCallback keep = gPool.exhausted;
    gPool = Pool{};
    gPool.exhausted = keep;
}

bool PoolCreated() { return gPool.region != nullptr; }
std::int32_t PoolSize() { return gPool.size; }

void* PoolAlloc(std::int64_t n)
{
    if (gPool.region == nullptr || n <= 0 || n > gPool.size) return nullptr;
    const auto needed = static_cast<std::int32_t>(n + kPoolHeaderSize + 1);
    std::int32_t block = BestFit(needed);
    int counter = 0;
    // BestFit runs again only after the callback reports success. A callback that frees something
    // leaves the counter at 0 and is asked again while nothing fits; adding 1 ends the loop.
    while (block == kNone && gPool.exhausted != nullptr && counter < kExhaustedRetryLimit) {
        if (gPool.exhausted(counter)) block = BestFit(needed);
    }
    if (block == kNone) return nullptr;

    const std::int32_t size = SizeOf(block);
    Unlink(gPool.freeHead, block);
    // A rest too small for a header stays with the block. In a fresh pool of 1000, a request for
    // 100 needs 113 with header and guard, takes 0..112 and leaves a tail of 887 at 113.
    if (size >= needed + kPoolHeaderSize) {
        const std::int32_t tail = block + needed;
        SetSize(tail, size - needed);
        // Written before PushFront: in a tail of exactly 12 bytes this byte belongs to the
        // previous-block link, which must win.
        gPool.region[tail + size - needed - 1] = kPoolGuardFree;
        PushFront(gPool.freeHead, tail);
        SetSize(block, needed);
    }
    GuardOf(block) = kPoolGuardUsed;
    PushFront(gPool.usedHead, block);
    if (!SumsConsistent()) return nullptr;
    return gPool.region + block + kPoolHeaderSize;
}

void* PoolAllocZeroed(std::int64_t count, std::int64_t size)
{
    if (count <= 0 || size <= 0 || count > INT32_MAX / size) return nullptr;
    void* p = PoolAlloc(count * size);
    if (p != nullptr) std::memset(p, 0, static_cast<std::size_t>(count * size));
    return p;
}

void* PoolFree(void* p)
{
    const std::int32_t block = BlockOf(p);
    if (block == kNone || GuardOf(block) != kPoolGuardUsed) return nullptr;
    // Must come before MergeFree, which may change the size that locates the guard. A repeated
    // free then finds no 'w' and is ignored until the space is handed out again.
    GuardOf(block) = kPoolGuardFree;
    Unlink(gPool.usedHead, block);
    PushFront(gPool.freeHead, block);
    MergeFree(block);
    SumsConsistent();
    return nullptr;
}

// Counts headers and guards too, so even a single free block cannot serve a request for this many
// bytes.
std::int32_t PoolFreeBytes()
{
    if (gPool.region == nullptr) return 0;
    return gPool.freeSum = SumFree();
}

std::int32_t PoolUsedBytes()
{
    if (gPool.region == nullptr) return 0;
    return gPool.usedSum = SumUsed();
}

std::int32_t PoolBlockSize(const void* p)
{
    const std::int32_t block = BlockOf(p);
    return block == kNone ? 0 : SizeOf(block);
}

bool PoolBlockIntact(const void* p)
{
    const std::int32_t block = BlockOf(p);
    return block != kNone && GuardOf(block) == kPoolGuardUsed;
}

int CheckPool()
{
    if (gPool.region == nullptr) return 1;
    return SumsConsistent() ? 1 : 0;
}

void SetPoolExhaustedCallback(PoolExhaustedCallback callback) { gPool.exhausted = callback; }

std::int32_t TakeGamePool(const std::function<bool(std::int32_t)>& create)
{
    for (std::int32_t size = kPoolFirstRequest; size >= kPoolLastRequest; size -= kPoolRequestStep) {
        if (create(size)) return size;
    }
    return 0;
}
