// The timed waits, driven by a fake clock and fake input.
#include <gtest/gtest.h>

#include "platform/clock.h"

#include "game/data/shell/waits.h"

#include "tests/common/recording_display.h"

namespace {

struct Fake {
    plat::ManualClock* clock = nullptr;
    std::uint32_t step = 0;      // ms the clock moves at each pump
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
        fake.clock = &clock_;
    }

    // The window of the waits: each pump moves the clock on, input comes as scripted.
    struct WaitDisplay : RecordingDisplay {
        bool ScreenUpdatesOn() override { return fake.updatesOn; }
        void Pump() override
        {
            ++fake.pumps;
            fake.clock->AdvanceMs(fake.step);
        }
        void PollHover() override { ++fake.hovers; }
        void Present() override { ++fake.presents; }
        void BeginInputWait() override { ++fake.begins; }
        WaitInput PendingInput() override
        {
            return fake.inputAfterPumps >= 0 && fake.pumps >= fake.inputAfterPumps ? fake.input : WaitInput::None;
        }
        void SwallowKey() override { ++fake.swallowed; }
    } display_;

    plat::ManualClock clock_{1000 * 1000};
    plat::ScopedClock scoped_{clock_};
};

TEST_F(Waits, WaitMsPumpsUntilTheTimeIsUp)
{
    fake.step = 10;
    WaitMs(35);
    // Elapsed 0, 10, 20, 30, 40 before the pumps: the pump after the reading of 40 is the last.
    EXPECT_EQ(fake.pumps, 5);
    EXPECT_EQ(fake.hovers, 5);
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
    clock_.AdvanceMs(0xFFFFFFF0u - clock_.Milliseconds());
    fake.step = 8;
    WaitMs(20);
    EXPECT_EQ(fake.pumps, 4);  // elapsed 0, 8, 16, 24 across the wrap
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
