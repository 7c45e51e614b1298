/*
 * Checks that a manual clock can stand in for the system clock, and how requested screen sizes are
 * adjusted to a 640 x 480 layout.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/screen_sizes.h"

namespace {

using namespace plat;

TEST(Clocks, AManualClockReplacesTheSystemClockForItsScope)
{
    // The clock counts microseconds, so this is 1500 ms.
    ManualClock clock(1'500'000);
    {
        ScopedClock use(clock);
        EXPECT_EQ(Milliseconds(), 1500u);
        SleepMs(250);  // returns at once and moves the clock
        EXPECT_EQ(Milliseconds(), 1750u);
        EXPECT_EQ(HighResolutionTicks(), 1'750'000u);
        clock.AdvanceMs(10);
        EXPECT_EQ(Milliseconds(), 1760u);
    }
    // The system clock is back after the scope. Only the difference is checked, and only from
    // below, as a sleep may last longer than asked.
    const std::uint64_t a = HighResolutionTicks();
    SleepMs(2);
    EXPECT_GE(HighResolutionTicks() - a, 2000u);
    EXPECT_EQ(HighResolutionFrequency(), 1'000'000u);
}

TEST(ScreenSizes, GiveAtLeastTheLayoutAndTheExtraBeyondIt)
{
    struct Case {
        int w, h;
        int outW, outH, extraW, extraH;
    } cases[] = {
        {640, 480, 640, 480, 0, 0},
        {320, 200, 640, 480, 0, 0},
        {800, 480, 800, 600, 160, 120},
        {1024, 768, 1024, 768, 384, 288},  // what the first call returned, asked again
        {1280, 480, 1280, 1024, 640, 544},
        {1000, 900, 1000, 900, 360, 420},
        {100000, 480, 8192, 6144, 7552, 5664},
    };
    for (const Case& c : cases) {
        // All four are written by the call. The extra is the resulting size less 640 x 480, so 800
        // x 600 gives 160 and 120; starting at -1 shows that a 0 was really stored.
        int w = c.w, h = c.h, ew = -1, eh = -1;
        SetScreenSizes(w, h, ew, eh);
        EXPECT_EQ(w, c.outW) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.outH) << c.w << "x" << c.h;
        EXPECT_EQ(ew, c.extraW);
        EXPECT_EQ(eh, c.extraH);
    }
}

} // namespace
