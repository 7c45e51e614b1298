// The process-wide generator and its scripted stand-in.
#include <set>

#include <gtest/gtest.h>

#include "game/core/numbers/random.h"

namespace {

TEST(Random, ZeroMakesNoDraw)
{
    ScriptedRandom script({5});
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(RandomRange1(0), 0);
    EXPECT_EQ(script.Used(), 0u);
    EXPECT_TRUE(script.Requests().empty());
}

TEST(Random, EachCallDrawsOnceInOrder)
{
    ScriptedRandom script({7, 7, 123456, 9});
    // The draw of 7 modulo 1 is 0, but the scripted value is used up, unlike with a bound of 0.
    EXPECT_EQ(Random(1), 0);          // still a draw
    EXPECT_EQ(RandomRange1(5), 3);    // 7 mod 5 + 1
    // A negative bound works by its size, while the request is recorded with its sign.
    EXPECT_EQ(Random(-6), 123456 % 6);
    EXPECT_EQ(Random(100), 9);
    EXPECT_EQ(script.Requests(), (std::vector<std::int32_t>{1, 5, -6, 100}));
    EXPECT_FALSE(script.Exhausted());
    // Past the end of the script a draw gives 0, and Exhausted tells the test about it.
    EXPECT_EQ(Random(3), 0);
    EXPECT_TRUE(script.Exhausted());
}

TEST(Random, ScriptsNestAndRestore)
{
    SeedRandom(99);
    const int first = Random(1000);
    // Seeding again puts the generator back before its first number, so the last line matches only
    // if the scripted draws did not advance it.
    SeedRandom(99);
    {
        ScriptedRandom outer({1});
        {
            ScriptedRandom inner({2});
            EXPECT_EQ(Random(10), 2);
        }
        EXPECT_EQ(Random(10), 1);
    }
    EXPECT_EQ(Random(1000), first);
}

TEST(Random, SeededGeneratorRepeatsAndStaysInRange)
{
    SeedRandom(12345);
    std::vector<int> a;
    for (int i = 0; i < 50; ++i) a.push_back(Random(1000));
    SeedRandom(12345);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random(1000), a[i]);

    std::set<int> seen;
    for (int i = 0; i < 10000; ++i) {
        const int r = Random(-6);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 5);
        const int q = RandomRange1(6);
        ASSERT_GE(q, 1);
        ASSERT_LE(q, 6);
        seen.insert(q);
        // Draws stay below 2 to the power of 31, so they remain positive as a signed 32-bit
        // number.
        ASSERT_LT(DrawRandom(), 0x80000000u);
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_GE(Random(32767), 0);
}

TEST(Random, DifferentSeedsDiffer)
{
    SeedRandom(1);
    const std::uint32_t a = DrawRandom();
    SeedRandom(2);
    EXPECT_NE(DrawRandom(), a);
}

} // namespace
