// The timed waits, driven by a fake clock and fake input.
#include <gtest/gtest.h>

#include "game/shell/waits.h"

namespace {

struct Fake {
    std::uint32_t now = 1000;
    std::uint32_t step = 0;      // ms the clock moves at each reading
    int pumps = 0, hovers = 0, presents = 0, begins = 0, swallowed = 0;
    int inputAfterPumps = -1;    // input appears once this many pumps were made
    WaitInput input = WaitInput::None;
    bool updatesOn = true;
};
Fake fake;

class Waits : public ::testing::Test {
protected:
    void SetUp() override
    {
        fake = Fake{};
        WaitHooks h;
        h.NowMs = [] { return fake.now += fake.step; };
        h.SleepMs = [](std::uint32_t ms) { fake.now += ms; };
        h.ScreenUpdatesOn = [] { return fake.updatesOn; };
        h.Pump = [] { ++fake.pumps; };
        h.PollHover = [] { ++fake.hovers; };
        h.Present = [] { ++fake.presents; };
        h.BeginInputWait = [] { ++fake.begins; };
        h.PendingInput = [] {
            return fake.inputAfterPumps >= 0 && fake.pumps >= fake.inputAfterPumps ? fake.input : WaitInput::None;
        };
        h.SwallowKey = [] { ++fake.swallowed; };
        SetWaitHooks(h);
    }
    void TearDown() override { SetWaitHooks(WaitHooks{}); }
};

TEST_F(Waits, WaitMsPumpsUntilTheTimeIsUp)
{
    fake.step = 10;
    WaitMs(35);
    // Elapsed readings 10, 20, 30, 40: the pump after the reading of 40 is the last.
    EXPECT_EQ(fake.pumps, 4);
    EXPECT_EQ(fake.hovers, 4);
    EXPECT_EQ(fake.presents, 0);
}

TEST_F(Waits, ZeroMsStillPumpsOnce)
{
    WaitMs(0);
    EXPECT_EQ(fake.pumps, 1);
}

TEST_F(Waits, NoWaitWhileScreenUpdatesAreOff)
{
    fake.updatesOn = false;
    WaitMs(1000);
    WaitMsOrInput(1000);
    EXPECT_EQ(fake.pumps, 0);
    EXPECT_EQ(fake.begins, 0);
}

TEST_F(Waits, ClockWrapStillMeasures)
{
    fake.now = 0xFFFFFFF0u;
    fake.step = 8;
    WaitMs(20);
    EXPECT_EQ(fake.pumps, 3);  // elapsed 8, 16, 24 across the wrap
}

TEST_F(Waits, WaitOrInputEndsOnTimeOrInput)
{
    WaitMsOrInput(100);  // the clock moves only by the 5 ms sleeps
    EXPECT_EQ(fake.begins, 1);
    EXPECT_GE(fake.pumps, 20);
    EXPECT_LE(fake.pumps, 22);
    EXPECT_EQ(fake.presents, fake.pumps);
    EXPECT_EQ(fake.swallowed, 0);

    SetUp();
    fake.inputAfterPumps = 3;
    fake.input = WaitInput::Key;
    WaitMsOrInput(100000);
    EXPECT_EQ(fake.pumps, 3);
    EXPECT_EQ(fake.swallowed, 1);

    SetUp();
    fake.inputAfterPumps = 0;
    fake.input = WaitInput::Click;
    WaitMsOrInput(100000);
    EXPECT_EQ(fake.pumps, 0);
    EXPECT_EQ(fake.swallowed, 0);  // a click stays for the caller
}

} // namespace
