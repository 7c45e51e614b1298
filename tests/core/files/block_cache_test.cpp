/*
 * Runs a cache of file blocks inside a memory pool sized for three of them. A group registers an
 * array of pointer cells, loading a block fills its cell, and a pool that runs short calls back
 * into the cache, which evicts the oldest unlocked block and clears its cell. The first fixture
 * replaces file access with fakes that count loads; the second works on real files in a temporary
 * directory. Pool, cache and callback are global, so each test sets them up and takes them down in
 * a fixed order.
 */
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/files/block_cache.h"
#include "game/core/files/data_files.h"
#include "game/core/memory/memory_pool.h"

namespace {

constexpr std::int64_t kBlockBytes = 1000;
int gLoads = 0;

std::int64_t FakeSize(const char*) { return kBlockBytes; }
// The group number in the name is the group's first slot, so a group registered after one of two
// blocks reads blk2_0.dat, blk2_1.dat and so on.
void FakeName(char* path, std::size_t capacity, int group, int index)
{
    std::snprintf(path, capacity, "blk%d_%d.dat", group, index);
}
// Without a buffer the block is taken from the pool, so a load can itself bring on an eviction.
// The contents are left unset; tests look at the pointers and at gLoads.
void* FakeLoad(const char*, void* buffer)
{
    ++gLoads;
    return buffer != nullptr ? buffer : PoolAlloc(kBlockBytes);
}

// The pool size counts 13 bytes on top of each allocation. After the slot table and three blocks
// of 1013 bytes, 500 bytes remain, too few for a fourth, so loading one has to evict.
class BlockCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gLoads = 0;
        // Room for the slot table and three blocks, not four.
        ASSERT_TRUE(CreatePool(20 * sizeof(BlockSlot) + 13 + 3 * (kBlockBytes + 13) + 500));
        // This links the pool to the cache; without it a full pool would simply fail the
        // allocation and nothing would be evicted.
        SetPoolExhaustedCallback(OnPoolExhausted);
    }
    void TearDown() override
    {
        // The cache goes first because its slot table and blocks lie in the pool that is released
        // next.
        FreeBlockCache();
        ReleasePool();
        SetPoolExhaustedCallback(nullptr);
    }
    void InitWithLoader() { ASSERT_EQ(InitBlockCache(20, PoolAlloc, PoolFree, FakeSize, FakeName, FakeLoad), 20); }
    bool Resident(int k) const { return cells[k] != nullptr; }

    // The cache writes block pointers here and clears them on eviction, so the array has to
    // outlive the registered group.
    std::array<void*, 6> cells{};
};

TEST_F(BlockCacheTest, CreationNeedsItsCallbacksAndHappensOnce)
{
    // A refused call must leave nothing behind, or the valid one after it would be turned down as
    // a second creation.
    EXPECT_EQ(InitBlockCache(20, nullptr, PoolFree, FakeSize, FakeName, FakeLoad), -1);
    EXPECT_EQ(InitBlockCache(20, PoolAlloc, PoolFree, FakeSize, nullptr, FakeLoad), -1);
    InitWithLoader();
    EXPECT_EQ(InitBlockCache(20, PoolAlloc, PoolFree, FakeSize, FakeName, FakeLoad), -1);
    EXPECT_EQ(BlockCacheSlotCount(), 20);
}

TEST_F(BlockCacheTest, GroupsAreFirstFitRunsOfFreeSlots)
{
    InitWithLoader();
    std::vector<void*> many(20);
    // Zero blocks, a block size of zero and a missing cell array are each refused. A size of -1 is
    // valid and means that the size callback is asked.
    EXPECT_EQ(RegisterBlockGroup(0, -1, many.data(), 1), -1);
    EXPECT_EQ(RegisterBlockGroup(5, 0, many.data(), 1), -1);
    EXPECT_EQ(RegisterBlockGroup(5, -1, nullptr, 1), -1);
    EXPECT_EQ(RegisterBlockGroup(4, -1, many.data(), 1), 0);
    EXPECT_EQ(RegisterBlockGroup(6, -1, many.data(), 1), 4);
    // Slots 0 to 3 and 4 to 9 are taken, so 11 cannot fit. The refusal takes no slots, and the
    // next group of 10 gets exactly 10 to 19.
    EXPECT_EQ(RegisterBlockGroup(11, -1, many.data(), 1), -1) << "10 slots left";
    EXPECT_EQ(RegisterBlockGroup(10, -1, many.data(), 1), 10);
    // Slot 7 is the fourth of the group that starts at 4, so its owner cell is index 7 - 4 = 3 of
    // the array.
    const BlockSlot* s = BlockCacheSlot(7);
    ASSERT_NE(s, nullptr);
    // Packed fields are copied out before comparing (no references to them).
    EXPECT_EQ(std::int32_t{s->groupStart}, 4);
    EXPECT_EQ(std::int32_t{s->groupCount}, 6);
    EXPECT_EQ(static_cast<void**>(s->ownerCell), &many[3]);
}

TEST_F(BlockCacheTest, ThePoolRunningShortEvictsTheOldestUnlockedBlock)
{
    InitWithLoader();
    const int g = RegisterBlockGroup(5, -1, cells.data(), 1);
    ASSERT_EQ(g, 0);
    ASSERT_TRUE(LoadBlock(g, 0));
    ASSERT_TRUE(LoadBlock(g, 1));
    ASSERT_TRUE(LoadBlock(g, 2));
    LockBlock(g, 0);
    ASSERT_TRUE(LoadBlock(g, 2));  // 2 used again: 1 is now the oldest unlocked
    EXPECT_EQ(gLoads, 3);

    // Block 0 is oldest but locked, and block 2 was just used again, so block 1 makes room. At the
    // next load block 2 is older than 3 and goes.
    ASSERT_TRUE(LoadBlock(g, 3));
    EXPECT_TRUE(Resident(0)) << "locked blocks stay";
    EXPECT_FALSE(Resident(1));
    EXPECT_TRUE(Resident(2));
    EXPECT_TRUE(Resident(3));

    ASSERT_TRUE(LoadBlock(g, 4));
    EXPECT_TRUE(Resident(0));
    EXPECT_FALSE(Resident(2));
    EXPECT_TRUE(Resident(3));
    EXPECT_TRUE(Resident(4));
    EXPECT_EQ(CheckPool(), 1);
}

TEST_F(BlockCacheTest, ALargeAllocationEvictsOldestFirstUntilItFits)
{
    InitWithLoader();
    const int g = RegisterBlockGroup(5, -1, cells.data(), 1);
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(LoadBlock(g, k));
    // Needs 2013 bytes with 500 free. Evicting block 0 gives 1513, still too few; evicting block 1
    // as well gives 2526, so block 2 may stay.
    void* big = PoolAlloc(2 * kBlockBytes);
    ASSERT_NE(big, nullptr);
    EXPECT_FALSE(Resident(0));
    EXPECT_FALSE(Resident(1));
    EXPECT_TRUE(Resident(2));
}

TEST_F(BlockCacheTest, NothingEvictableMeansTheAllocationFails)
{
    InitWithLoader();
    const int g = RegisterBlockGroup(5, -1, cells.data(), 1);
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(LoadBlock(g, k));
        LockBlock(g, k);
    }
    EXPECT_FALSE(LoadBlock(g, 3));
    EXPECT_EQ(PoolAlloc(kBlockBytes), nullptr);
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(Resident(k));
    EXPECT_FALSE(EvictOldestBlock(-1));
    UnlockBlock(g, 1);
    // The argument is a slot number to spare, and -1 spares none. The group starts at slot 0, so
    // block 1 sits in slot 1, the one unlocked candidate.
    EXPECT_FALSE(EvictOldestBlock(1)) << "the excepted slot is kept";
    EXPECT_TRUE(EvictOldestBlock(-1));
    EXPECT_FALSE(Resident(1));
}

TEST_F(BlockCacheTest, IndicesOutsideTheGroupLoadNothing)
{
    InitWithLoader();
    const int g = RegisterBlockGroup(3, -1, cells.data(), 1);
    // Index 3 is still inside the table of 20 slots, so the limit must be the group's own count.
    EXPECT_FALSE(LoadBlock(g, 3));
    EXPECT_FALSE(LoadBlock(g, -1));
    EXPECT_FALSE(LoadBlock(g, 100));
    EXPECT_FALSE(LoadBlock(15, 0)) << "slot not in use";
    EXPECT_EQ(gLoads, 0);
    LockBlock(g, 500);  // ignored
    UnlockBlock(-3, 0);
}

TEST_F(BlockCacheTest, AWrappedUseCounterResetsEveryStamp)
{
    InitWithLoader();
    const int g = RegisterBlockGroup(5, -1, cells.data(), 1);
    ASSERT_TRUE(LoadBlock(g, 0));
    // The next use wraps the counter to 0. Stamps left from before the wrap would make old blocks
    // look newer than fresh ones, so they are all set back to 0.
    SetBlockCacheUseCounter(0xFFFFFFFFu);
    ASSERT_TRUE(LoadBlock(g, 1));
    EXPECT_EQ(BlockCacheUseCounter(), 0u);
    EXPECT_EQ(std::uint32_t{BlockCacheSlot(0)->useStamp}, 0u);
    EXPECT_EQ(std::uint32_t{BlockCacheSlot(1)->useStamp}, 0u);
}

// Without a load callback the cache reads the files itself.
class BlockFilesTest : public BlockCacheTest {
protected:
    void SetUp() override
    {
        BlockCacheTest::SetUp();
        // The process id keeps test runs going on at the same time out of each other's directory.
        // It becomes the working directory because FakeName gives bare file names.
        dir = std::filesystem::temp_directory_path() / ("krv_blocks_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        old = std::filesystem::current_path();
        std::filesystem::current_path(dir);
    }
    void TearDown() override
    {
        // Leave the directory before removing it; the base fixture then frees the cache and the
        // pool.
        std::filesystem::current_path(old);
        std::filesystem::remove_all(dir);
        BlockCacheTest::TearDown();
    }
    std::filesystem::path dir, old;
};

TEST_F(BlockFilesTest, ReadsWholeBlocksAndRefusesShortOrMissingFiles)
{
    ASSERT_EQ(InitBlockCache(20, PoolAlloc, PoolFree, GetDataFileSize, FakeName, nullptr), 20);
    const int fixed = RegisterBlockGroup(2, 16, cells.data(), 1);
    const int sized = RegisterBlockGroup(2, -1, cells.data() + 2, 1);
    // The temporary stream closes at the end of the statement, so the bytes are on disk before
    // LoadBlock reads them.
    std::ofstream("blk0_0.dat", std::ios::binary) << "0123456789abcdef";
    std::ofstream("blk0_1.dat", std::ios::binary) << "short";
    std::ofstream("blk2_0.dat", std::ios::binary) << "any size";
    const std::int32_t freeBefore = PoolFreeBytes();

    EXPECT_TRUE(LoadBlock(fixed, 0));
    EXPECT_EQ(std::string(static_cast<char*>(cells[0]), 16), "0123456789abcdef");
    const std::int32_t afterOne = PoolFreeBytes();
    EXPECT_LT(afterOne, freeBefore);
    EXPECT_FALSE(LoadBlock(fixed, 1));
    EXPECT_EQ(cells[1], nullptr);
    EXPECT_EQ(PoolFreeBytes(), afterOne) << "a short read gives its memory back";
    EXPECT_TRUE(LoadBlock(sized, 0));
    EXPECT_EQ(std::string(static_cast<char*>(cells[2]), 8), "any size");
    EXPECT_FALSE(LoadBlock(sized, 1));
}

TEST_F(BlockFilesTest, OnlyWritableGroupsAreWrittenBack)
{
    ASSERT_EQ(InitBlockCache(20, PoolAlloc, PoolFree, GetDataFileSize, FakeName, nullptr), 20);
    const int readOnly = RegisterBlockGroup(1, 4, cells.data(), 1);
    const int writable = RegisterBlockGroup(1, 4, cells.data() + 1, kBlockGroupWritable);
    std::ofstream("blk0_0.dat", std::ios::binary) << "aaaa";
    std::ofstream("blk1_0.dat", std::ios::binary) << "bbbb";
    ASSERT_TRUE(LoadBlock(readOnly, 0));
    ASSERT_TRUE(LoadBlock(writable, 0));
    static_cast<char*>(cells[0])[0] = 'X';
    static_cast<char*>(cells[1])[0] = 'Y';
    // Writing back a read-only group reports success yet leaves the file as it was, so true does
    // not mean that something was written.
    EXPECT_TRUE(WriteBackBlock(readOnly, 0, true));
    EXPECT_TRUE(WriteBackBlock(writable, 0, true));
    std::string a, b;
    std::ifstream("blk0_0.dat") >> a;
    std::ifstream("blk1_0.dat") >> b;
    EXPECT_EQ(a, "aaaa");
    EXPECT_EQ(b, "Ybbb");
}

TEST_F(BlockFilesTest, WholeFilesAndTheButtonSheet)
{
    std::ofstream("empty.dat", std::ios::binary);
    const std::int32_t freeBefore = PoolFreeBytes();
    EXPECT_EQ(ReadFileToPool("missing.dat", nullptr), nullptr);
    EXPECT_EQ(ReadFileToPool("empty.dat", nullptr), nullptr);
    EXPECT_EQ(PoolFreeBytes(), freeBefore);
    EXPECT_EQ(FileSize("missing.dat"), -1);

    std::filesystem::create_directories("game data/graphics");
    std::ofstream("game data/graphics/menubut1.shp", std::ios::binary) << "sheet-one";
    std::int64_t bytes = 0;
    // A path with backslashes must reach the file created above with forward slashes.
    void* whole = ReadFileToPool("game data\\graphics\\menubut1.shp", nullptr, &bytes);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(bytes, 9);
    char mine[9];
    EXPECT_EQ(ReadFileToPool("game data/graphics/menubut1.shp", mine), mine);
    // Without a buffer of its own the caller receives pool memory and has to free it; otherwise
    // the free bytes would not match at the end.
    PoolFree(whole);

    ASSERT_TRUE(SelectButtonSheet("menubut1.shp"));
    const void* first = CurrentButtonSheet();
    std::filesystem::remove("game data/graphics/menubut1.shp");
    EXPECT_TRUE(SelectButtonSheet("menubut1.shp")) << "loaded once, kept";
    EXPECT_EQ(CurrentButtonSheet(), first);
    EXPECT_EQ(CurrentButtonSheetBytes(), 9);
    // A failed selection leaves no current sheet instead of keeping the previous one.
    EXPECT_FALSE(SelectButtonSheet("menubut2.shp"));
    EXPECT_EQ(CurrentButtonSheet(), nullptr);
    ReleaseButtonSheet();
    EXPECT_EQ(PoolFreeBytes(), freeBefore);
}

} // namespace
