/*
 * Feeds hand-made window messages to GameWindowProc and checks what they leave in the global
 * gInputState. A true result means the message was used up, as for keys, characters and the
 * palette timer; false passes it on to default handling, even where the pointer or button fields
 * were updated first. The messages of one test build on each other, since counters, the click
 * latch and the last key persist between calls. The timer test follows gPaletteCycle, a second
 * global, instead.
 */
#include "game/view/shell/input_state.h"

#include <gtest/gtest.h>

#include "game/view/shell/drawing_surfaces.h"
#include "game/view/shell/palette_cycle.h"

namespace {

using plat::MessageKind;
using plat::WindowMessage;

class InputStateTest : public ::testing::Test {
protected:
    // Both globals outlive a test, but only gInputState is reset here; a test touching other
    // global state has to restore it itself.
    void SetUp() override { gInputState = InputState{}; }
    void TearDown() override { gInputState = InputState{}; }
};

TEST_F(InputStateTest, KeysSetTheLastKeyAndArrowsCount)
{
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(GameWindowProc(WindowMessage::Key(plat::vk::kRight)));
    EXPECT_EQ(gInputState.arrowRight, 3);
    EXPECT_EQ(gInputState.lastKey, 39);
    GameWindowProc(WindowMessage::Key(plat::vk::kLeft));
    GameWindowProc(WindowMessage::Key(plat::vk::kUp));
    GameWindowProc(WindowMessage::Key(plat::vk::kDown));
    GameWindowProc(WindowMessage::Key(plat::vk::kDown));
    EXPECT_EQ(gInputState.arrowLeft, 1);
    EXPECT_EQ(gInputState.arrowUp, 1);
    EXPECT_EQ(gInputState.arrowDown, 2);

    // '%' has character code 37, the same number as the left arrow's key code, so only the message
    // kind can keep it out of the arrow count.
    EXPECT_TRUE(GameWindowProc(WindowMessage::Char('%')));
    EXPECT_EQ(gInputState.lastKey, 37);
    EXPECT_EQ(gInputState.arrowLeft, 1) << "a character is no arrow press";
    GameWindowProc(WindowMessage::Char(0x1E9));  // only the low byte is kept
    EXPECT_EQ(gInputState.lastKey, 0xE9);
}

TEST_F(InputStateTest, MouseMessagesStoreThePointerAndGoOnToDefaultHandling)
{
    EXPECT_FALSE(GameWindowProc(WindowMessage::Mouse(MessageKind::MouseMove, 100, 200)));
    EXPECT_EQ(gInputState.mouseX, 100);
    EXPECT_EQ(gInputState.mouseY, 200);
    EXPECT_FALSE(GameWindowProc(WindowMessage::Mouse(MessageKind::LeftButtonDown, 10, 20)));
    EXPECT_EQ(gInputState.left, 1);
    EXPECT_EQ(gInputState.clickLatched, 1);
    EXPECT_EQ(gInputState.latchX, 10);
    EXPECT_EQ(gInputState.latchY, 20);
    EXPECT_EQ(gInputState.inputActivity, 1);

    GameWindowProc(WindowMessage::Mouse(MessageKind::LeftButtonDown, 30, 40));
    EXPECT_EQ(gInputState.latchX, 10) << "the first click stays latched";
    EXPECT_EQ(gInputState.mouseX, 30);

    GameWindowProc(WindowMessage::Mouse(MessageKind::RightButtonDown, 50, 60));
    EXPECT_EQ(gInputState.left, 0);
    EXPECT_EQ(gInputState.middle, 0);
    EXPECT_EQ(gInputState.right, 1);

    // The left press above is still latched, so the latch is cleared by hand; otherwise the right
    // press could not be shown to leave it alone.
    gInputState.clickLatched = 0;
    GameWindowProc(WindowMessage::Mouse(MessageKind::RightButtonDown, 50, 60));
    EXPECT_EQ(gInputState.clickLatched, 0) << "a right press latches nothing";
    GameWindowProc(WindowMessage::Mouse(MessageKind::MiddleButtonDown, 1, 2));
    EXPECT_EQ(gInputState.middle, 1);
    EXPECT_EQ(gInputState.right, 0);

    ResetPointer();
    EXPECT_EQ(gInputState.left + gInputState.right + gInputState.middle, 0);
}

TEST_F(InputStateTest, OtherMessagesAreLeftToTheLayer)
{
    EXPECT_FALSE(GameWindowProc(WindowMessage::CloseRequest()));
    EXPECT_FALSE(GameWindowProc(WindowMessage::Mouse(MessageKind::LeftButtonUp, 5, 5)));
    EXPECT_EQ(gInputState.left, 0);
    for (int channel : {0, 16, 20, 21, -1}) EXPECT_FALSE(GameWindowProc(WindowMessage::SoundDone(channel)));
}

TEST_F(InputStateTest, ThePaletteTimerStepsTheCycle)
{
    gPaletteCycle = PaletteCycleState{};
    StartPaletteCycling();
    // The first tick only brings startDelay to 0; the second moves the first range to offset 1.
    EXPECT_TRUE(GameWindowProc(WindowMessage::TimerTick(kPaletteTimerId)));
    EXPECT_EQ(gPaletteCycle.startDelay, 0);
    GameWindowProc(WindowMessage::TimerTick(kPaletteTimerId));
    EXPECT_EQ(gPaletteCycle.ranges[0].offset, 1);
    GameWindowProc(WindowMessage::TimerTick(7));
    EXPECT_EQ(gPaletteCycle.ranges[0].offset, 1) << "another timer";
    gPaletteCycle = PaletteCycleState{};
}

} // namespace
