/*
 * Keeps a fixed table of slots, each tied to a pointer cell owned by the caller, and loads, writes
 * back and evicts the blocks behind those cells. InitBlockCache must come first, then
 * RegisterBlockGroup reserves a run of slots and LoadBlock fills them one at a time. Each load or
 * repeat request stamps the slot from a rising counter, and EvictOldestBlock picks the lowest
 * stamp when OnPoolExhausted asks for room. All state sits in gCache, so there is one cache at a
 * time.
 */
#include "game/core/files/block_cache.h"

#include <cstdio>
#include <cstring>
#include <span>

#include "formats/file_io.h"

#include "game/core/files/data_files.h"

namespace {

struct BlockCache {
    BlockSlot* slots = nullptr;
    int count = 0;
    std::uint32_t useCounter = 0;
    char path[kBlockPathSize] = {};
    BlockAllocFn allocate = nullptr;
    BlockFreeFn free = nullptr;
    BlockSizeFn size = nullptr;
    BlockNameFn name = nullptr;
    BlockLoadFn load = nullptr;
};

BlockCache gCache;

// The owner cell alone decides residency, so a cell that is already non-null when its group is
// registered counts as loaded.
bool Resident(const BlockSlot& s) { return s.ownerCell != nullptr && *s.ownerCell != nullptr; }

void Stamp(BlockSlot& s)
{
    s.useStamp = gCache.useCounter;
    ++gCache.useCounter;
}

void NameBlock(const BlockSlot& s, int slot)
{
    // The path starts empty and its last byte is forced to NUL, so a name that fills the whole
    // buffer still ends.
    gCache.path[0] = '\0';
    gCache.name(gCache.path, sizeof gCache.path, s.groupStart, slot - s.groupStart);
    gCache.path[sizeof gCache.path - 1] = '\0';
}

// Reads a block of the slot's size into pool memory; null on any failure.
void* ReadBlockFile(BlockSlot& s)
{
    std::int64_t size = s.blockSize;
    if (size <= 0) size = gCache.size(gCache.path);
    if (size <= 0) return nullptr;
    void* data = gCache.allocate(size);
    if (data == nullptr) return nullptr;
    std::FILE* f = OpenGameFile(gCache.path, "rb");
    // Exactly size bytes must arrive: with a fixed blockSize a shorter file fails, and a longer
    // one is read only that far.
    const bool ok = f != nullptr && std::fread(data, 1, static_cast<std::size_t>(size), f) == static_cast<std::size_t>(size);
    if (f != nullptr) std::fclose(f);
    // The free callback returns null, so this both releases the block and reports the failure.
    if (!ok) return gCache.free(data);
    return data;
}

bool LoadMissingBlock(BlockSlot& s, int slot)
{
    NameBlock(s, slot);
    // A load callback replaces ReadBlockFile entirely; it gets a null buffer and only the path, so
    // blockSize plays no part in the load.
    void* data = gCache.load != nullptr ? gCache.load(gCache.path, nullptr) : ReadBlockFile(s);
    if (data == nullptr) return false;
    *s.ownerCell = data;
    s.changed = 0;
    s.locked = 0;
    Stamp(s);
    return true;
}

BlockSlot* SlotFor(int groupStart, int index)
{
    // Added as long long so that two large int arguments cannot overflow before the range check.
    const long long slot = static_cast<long long>(groupStart) + index;
    if (gCache.slots == nullptr || groupStart < 0 || index < 0 || slot >= gCache.count) return nullptr;
    return &gCache.slots[slot];
}

} // namespace

int InitBlockCache(int count, BlockAllocFn allocate, BlockFreeFn free, BlockSizeFn size,
                   BlockNameFn name, BlockLoadFn load)
{
    if (allocate == nullptr || free == nullptr || size == nullptr || name == nullptr) return -1;
    if (gCache.slots != nullptr || count < 1) return -1;
    auto* slots = static_cast<BlockSlot*>(allocate(static_cast<std::int64_t>(count) * sizeof(BlockSlot)));
    if (slots == nullptr) return -1;
    // Zeroed memory marks every slot as free and without an owner cell, which the search in
    // RegisterBlockGroup relies on.
    std::memset(static_cast<void*>(slots), 0, static_cast<std::size_t>(count) * sizeof(BlockSlot));
    gCache = BlockCache{};
    gCache.slots = slots;
    gCache.count = count;
    gCache.allocate = allocate;
    gCache.free = free;
    gCache.size = size;
    gCache.name = name;
    gCache.load = load;
    return count;
}

void FreeBlockCache()
{
    if (gCache.slots != nullptr && gCache.free != nullptr) gCache.free(gCache.slots);
    gCache.slots = nullptr;
    gCache.count = 0;
}

int BlockCacheSlotCount() { return gCache.count; }

int RegisterBlockGroup(int count, std::int32_t blockSize, void** cells, std::int32_t flags)
{
    if (count < 1 || blockSize == 0 || cells == nullptr || gCache.slots == nullptr) return -1;
    for (int i = 0; i < gCache.count; ++i) {
        if (gCache.slots[i].inUse) continue;
        // Once the run no longer fits, no later start can fit either: with 10 slots and a group of
        // 4, a first free slot of 7 would need slot 10.
        if (static_cast<long long>(i) + count > gCache.count) return -1;
        bool runFree = true;
        for (int k = 1; k < count && runFree; ++k) runFree = !gCache.slots[i + k].inUse;
        if (!runFree) continue;
        for (int k = 0; k < count; ++k) {
            BlockSlot& s = gCache.slots[i + k];
            // The slot keeps the cell's address, not its value, so the caller's array must stay in
            // place for as long as the cache uses the group.
            s.ownerCell = &cells[k];
            s.groupStart = i;
            s.groupCount = count;
            s.blockSize = blockSize;
            s.useStamp = 0;
            s.changed = 0;
            s.flags = flags;
            s.inUse = 1;
            s.locked = 0;
        }
        return i;
    }
    return -1;
}

bool LoadBlock(int groupStart, int index)
{
    BlockSlot* sp = SlotFor(groupStart, index);
    if (sp == nullptr) return false;
    BlockSlot& s = *sp;
    const int slot = groupStart + index;
    if (!s.inUse || slot >= static_cast<long long>(s.groupStart) + s.groupCount) return false;

    const std::uint8_t wasLocked = s.locked;
    s.locked = 1;  // an eviction triggered by our own allocation must not drop us
    bool ok;
    if (Resident(s)) {
        Stamp(s);
        ok = true;
    } else {
        ok = LoadMissingBlock(s, slot);
    }
    // LoadMissingBlock clears the lock on success, so a lock the caller had set is restored here.
    s.locked = wasLocked;
    // The counter has wrapped from 4294967295 to 0. Old stamps would now exceed the starting value
    // of lowest in EvictOldestBlock and never be chosen, so ageing restarts with all stamps at 0.
    if (ok && gCache.useCounter == 0) {
        for (int i = 0; i < gCache.count; ++i) gCache.slots[i].useStamp = 0;
    }
    return ok;
}

bool EvictOldestBlock(int exceptSlot)
{
    if (gCache.slots == nullptr) return false;
    int choice = -1;
    std::uint32_t lowest = gCache.useCounter;
    for (int i = 0; i < gCache.count; ++i) {
        const BlockSlot& s = gCache.slots[i];
        if (!s.inUse || !Resident(s) || i == exceptSlot || s.locked) continue;
        // On equal stamps the later slot wins: stamps 7, 3, 3 with the counter at 8 choose the
        // third slot.
        if (s.useStamp <= lowest) {
            lowest = s.useStamp;
            choice = i;
        }
    }
    if (choice < 0) return false;
    // Index 0 makes the sum in SlotFor land on the chosen slot itself; the file name still comes
    // from the slot's own groupStart.
    WriteBackBlock(choice, 0, false);
    BlockSlot& s = gCache.slots[choice];
    *s.ownerCell = gCache.free(*s.ownerCell);
    return true;
}

bool WriteBackBlock(int groupStart, int index, bool force)
{
    BlockSlot* sp = SlotFor(groupStart, index);
    if (sp == nullptr) return true;
    BlockSlot& s = *sp;
    // Having nothing to write counts as success, even with force set when the block is not
    // resident or its group is not writable.
    if ((!s.changed && !force) || !s.inUse || !Resident(s) || !(s.flags & kBlockGroupWritable)) return true;
    // A block without a fixed size has no known length to write, so the write is refused.
    if (s.blockSize <= 0) return false;

    // The lock keeps an eviction from freeing the data while it is being written.
    const std::uint8_t wasLocked = s.locked;
    s.locked = 1;
    NameBlock(s, groupStart + index);
    const auto* data = static_cast<const std::uint8_t*>(*s.ownerCell);
    // Written through a temporary file, so a failed write keeps the old file
    // and the block stays marked as changed for the next attempt.
    const bool ok = fmt::WriteFileAtomic(ResolveGamePath(gCache.path),
                                         std::span<const std::uint8_t>(data, static_cast<std::size_t>(s.blockSize)));
    if (ok) s.changed = 0;
    s.locked = wasLocked;
    return ok;
}

void LockBlock(int groupStart, int index)
{
    if (BlockSlot* s = SlotFor(groupStart, index)) s->locked = 1;
}

void UnlockBlock(int groupStart, int index)
{
    if (BlockSlot* s = SlotFor(groupStart, index)) s->locked = 0;
}

const BlockSlot* BlockCacheSlot(int slot)
{
    if (gCache.slots == nullptr || slot < 0 || slot >= gCache.count) return nullptr;
    return &gCache.slots[slot];
}

std::uint32_t BlockCacheUseCounter() { return gCache.useCounter; }
void SetBlockCacheUseCounter(std::uint32_t value) { gCache.useCounter = value; }

bool OnPoolExhausted(int& counter)
{
    // Slot -1 matches nothing, so every unlocked resident block is a candidate.
    const bool evicted = EvictOldestBlock(-1);
    if (!evicted) ++counter;
    return evicted;
}
