/*
 * Tests a process-wide memory pool by allocating and freeing blocks and comparing addresses and
 * byte counts. A block takes 13 bytes more than was asked for, and the expected sums rest on that.
 * CreatePool keeps a pool that already exists, so a test that wants a fresh one must call
 * ReleasePool first, and PoolTest does so after each test. TakeGamePool is tried on its own, with
 * a lambda that decides which sizes are granted.
 */
#include <algorithm>
#include <array>
#include <cstring>

#include <gtest/gtest.h>

#include "game/core/memory/memory_pool.h"

namespace {

class PoolTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Both the pool and the callback are global; a callback left installed would run in later
        // tests when their pool is exhausted.
        ReleasePool();
        SetPoolExhaustedCallback(nullptr);
    }
    static std::uint8_t* Alloc(std::int64_t n) { return static_cast<std::uint8_t*>(PoolAlloc(n)); }
};

TEST_F(PoolTest, SizesAndTheHeaderCost)
{
    EXPECT_EQ(PoolAlloc(10), nullptr) << "no pool yet";
    // Having no pool counts as sound; 0 is kept for a damaged one.
    EXPECT_EQ(CheckPool(), 1);
    ASSERT_TRUE(CreatePool(1000));
    EXPECT_TRUE(CreatePool(5000)) << "an existing pool is kept";
    EXPECT_EQ(PoolSize(), 1000);
    EXPECT_EQ(PoolAlloc(0), nullptr);
    EXPECT_EQ(PoolAlloc(-5), nullptr);
    EXPECT_EQ(PoolAlloc(2000), nullptr);
    void* one = PoolAlloc(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(PoolBlockSize(one), 14);
    EXPECT_EQ(PoolUsedBytes(), 14);
    EXPECT_EQ(PoolFreeBytes(), 986);
    EXPECT_EQ(PoolBlockSize(nullptr), 0);
    EXPECT_TRUE(PoolBlockIntact(one));
}

TEST_F(PoolTest, SplitOnlyWhenTheRestHoldsAHeader)
{
    struct Case {
        std::int32_t extra;  // pool size beyond the needed size
        std::int32_t usedAfter;
        std::int32_t freeAfter;
    };
    // With 11 bytes over, the rest is too small for a header of its own and goes to the block, so
    // 124 bytes are used. With 12 over, the rest becomes a free block, even though it has no room
    // for data.
    const std::int32_t n = 100, needed = n + 13;
    for (const Case c : {Case{11, needed + 11, 0}, Case{12, needed, 12}, Case{40, needed, 40}}) {
        ASSERT_TRUE(CreatePool(needed + c.extra));
        void* p = PoolAlloc(n);
        ASSERT_NE(p, nullptr) << c.extra;
        EXPECT_EQ(PoolUsedBytes(), c.usedAfter) << c.extra;
        EXPECT_EQ(PoolFreeBytes(), c.freeAfter) << c.extra;
        EXPECT_EQ(CheckPool(), 1);
        ReleasePool();
    }
}

TEST_F(PoolTest, BestFitPrefersTheSmallestAndThenTheFrontOfTheFreeList)
{
    ASSERT_TRUE(CreatePool(10000));
    std::uint8_t* big = Alloc(300);
    // The small blocks between the others stay in use, so the freed ones cannot merge and keep
    // their own sizes.
    Alloc(10);
    std::uint8_t* smallA = Alloc(50);
    Alloc(10);
    std::uint8_t* smallB = Alloc(50);
    Alloc(10);
    PoolFree(big);
    PoolFree(smallA);
    PoolFree(smallB);  // now at the front of the free list
    // A request for 40 needs 53 bytes and takes a 63-byte block whole, since the 10 left over
    // cannot hold a header. That is why the next request has to go to smallA.
    EXPECT_EQ(Alloc(40), smallB);
    EXPECT_EQ(Alloc(40), smallA);
    EXPECT_EQ(Alloc(200), big);
}

TEST_F(PoolTest, FreeingTwiceDoesNothingTheSecondTime)
{
    ASSERT_TRUE(CreatePool(1000));
    void* a = PoolAlloc(100);
    PoolAlloc(100);
    EXPECT_EQ(PoolFree(a), nullptr);
    const std::int32_t freeBytes = PoolFreeBytes();
    EXPECT_FALSE(PoolBlockIntact(a));
    PoolFree(a);
    EXPECT_EQ(PoolFreeBytes(), freeBytes);
    EXPECT_EQ(CheckPool(), 1);
    int local = 0;
    PoolFree(&local);  // not a pool pointer
    PoolFree(nullptr);
    EXPECT_EQ(CheckPool(), 1);
}

TEST_F(PoolTest, NeighboursMergeInEveryOrder)
{
    // next_permutation visits all six orders only when it starts from the sorted one.
    std::array<int, 3> order{0, 1, 2};
    do {
        ASSERT_TRUE(CreatePool(2000));
        std::array<std::uint8_t*, 3> blocks{Alloc(100), Alloc(200), Alloc(300)};
        void* fence = PoolAlloc(10);  // keeps the rest of the pool apart
        ASSERT_NE(fence, nullptr);
        // Allocation pushes each block to the front, so the first one sits lowest.
        for (int i : order) PoolFree(blocks[i]);
        // The three blocks join into 639 bytes. Asking for 626 fits that exactly, so best fit
        // picks it over the larger rest of the pool behind the fence.
        const std::int32_t merged = 113 + 213 + 313;
        std::uint8_t* again = Alloc(merged - 13);
        EXPECT_EQ(again, blocks[0]) << order[0] << order[1] << order[2];
        EXPECT_EQ(PoolBlockSize(again), merged);
        EXPECT_EQ(CheckPool(), 1);
        ReleasePool();
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(PoolTest, ABrokenGuardByteStopsFreesAndLaterAllocations)
{
    ASSERT_TRUE(CreatePool(1000));
    std::uint8_t* a = Alloc(50);
    ASSERT_NE(a, nullptr);
    std::memset(a, 0x55, 50);
    EXPECT_TRUE(PoolBlockIntact(a));
    a[50] = 0;  // one byte too far: the guard
    EXPECT_FALSE(PoolBlockIntact(a));
    // The byte count turns to -1 as soon as a broken block is met, so callers must not take it for
    // a size.
    EXPECT_EQ(PoolUsedBytes(), -1);
    EXPECT_EQ(CheckPool(), 0);
    PoolFree(a);
    EXPECT_EQ(PoolFreeBytes(), 1000 - 63) << "the broken block is not freed";
    // The request is refused although 937 bytes are free, because the search does not go on in a
    // damaged pool.
    EXPECT_EQ(PoolAlloc(10), nullptr);
}

TEST_F(PoolTest, ZeroedAllocationAndReuseOfDirtyMemory)
{
    ASSERT_TRUE(CreatePool(1000));
    std::uint8_t* a = Alloc(100);
    std::memset(a, 0xAB, 100);
    PoolFree(a);
    auto* z = static_cast<std::uint8_t*>(PoolAllocZeroed(10, 10));
    ASSERT_EQ(z, a);
    EXPECT_TRUE(std::all_of(z, z + 100, [](std::uint8_t b) { return b == 0; }));
    // The product is 2 to the power of 40, too large for 32 bits, and the request must fail and
    // not shrink to a small block.
    EXPECT_EQ(PoolAllocZeroed(1 << 20, 1 << 20), nullptr);
}

int gExhaustedCalls = 0;
void* gReserve = nullptr;
// Frees the reserve on the first call and reports success. PoolFree returns null, so the next call
// finds no reserve, raises the counter and returns false, which ends the search.
bool FreeReserve(int& counter)
{
    ++gExhaustedCalls;
    if (gReserve == nullptr) {
        ++counter;
        return false;
    }
    gReserve = PoolFree(gReserve);
    return true;
}

TEST_F(PoolTest, TheExhaustionCallbackGetsOneMoreSearchPerSuccess)
{
    ASSERT_TRUE(CreatePool(1000));
    gReserve = PoolAlloc(600);
    gExhaustedCalls = 0;
    SetPoolExhaustedCallback(FreeReserve);
    // The reserve takes 613 of the 1000 bytes, and the 387 left are too few for 513, so this works
    // only after the callback has freed it.
    EXPECT_NE(PoolAlloc(500), nullptr);
    EXPECT_EQ(gExhaustedCalls, 1);
    EXPECT_EQ(PoolAlloc(800), nullptr);
    EXPECT_EQ(gExhaustedCalls, 2) << "nothing freed: one call and give up";
}

TEST_F(PoolTest, StartUpStepsDownByOneHundredThousand)
{
    struct Case {
        std::int32_t largestGranted;
        std::int32_t expected;
    };
    // Sizes are tried from 40,000,000 down to 4,000,000, which makes 361 tries. A limit of
    // 39,950,000 therefore yields 39,900,000, and one just below the smallest size yields 0.
    for (const Case c : {Case{40'000'000, 40'000'000}, Case{39'950'000, 39'900'000},
                         Case{4'000'000, 4'000'000}, Case{3'999'999, 0}}) {
        int calls = 0;
        const std::int32_t got = TakeGamePool([&](std::int32_t size) {
            ++calls;
            return size <= c.largestGranted;
        });
        EXPECT_EQ(got, c.expected) << c.largestGranted;
        if (c.expected == 0) {
            EXPECT_EQ(calls, 361);
        }
    }
}

} // namespace
