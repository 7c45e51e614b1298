/*
 * Checks how window messages become the input state that screens poll. GameWindowProc updates
 * gInputState and returns true when it has dealt with a message, false when default handling
 * should follow. Keys that come while lastKey is still unread wait in a queue, and
 * DeliverPendingKey moves them on; a screen takes a key by setting lastKey back to 0. The state
 * and the queue are both global, so both are cleared around each test.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/palette_cycle.h"

namespace {

using plat::MessageKind;
using plat::WindowMessage;

class InputStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gInputState = InputState{};
        ClearPendingKeys();
    }
    void TearDown() override
    {
        gInputState = InputState{};
        ClearPendingKeys();
    }
    // What a screen reads, one key a pass with `pumps` pumps between reads,
    // until nothing more comes.
    static std::string ReadKeys(int pumps)
    {
        std::string read;
        for (int pass = 0; pass < 200; ++pass) {
            for (int p = 0; p < pumps; ++p) DeliverPendingKey();
            if (gInputState.lastKey == 0) continue;
            read += static_cast<char>(gInputState.lastKey);
            gInputState.lastKey = 0;
        }
        return read;
    }
    // A keystroke as the window layer sends it: the key-down, then its character.
    static void Type(const std::string& text)
    {
        for (char c : text) {
            // A key-down carries the upper-case code of a letter, so 'a' is sent as key 65 and
            // then as character 97. Other characters use their own code for both messages.
            const int key = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
            GameWindowProc(WindowMessage::Key(key));
            GameWindowProc(WindowMessage::Char(static_cast<unsigned char>(c)));
        }
    }
};

TEST_F(InputStateTest, KeysSetTheLastKeyAndArrowsCount)
{
    // Each arrow press is counted at once, even though lastKey can hold only one code.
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

    gInputState.lastKey = 0;  // taken, as a screen takes it
    // '%' and the left arrow share the code 37, so lastKey alone cannot tell them apart; the
    // counter can.
    EXPECT_TRUE(GameWindowProc(WindowMessage::Char('%')));
    EXPECT_EQ(gInputState.lastKey, 37);
    EXPECT_EQ(gInputState.arrowLeft, 1) << "a character is no arrow press";
    gInputState.lastKey = 0;
    GameWindowProc(WindowMessage::Char(0x1E9));  // only the low byte is kept
    EXPECT_EQ(gInputState.lastKey, 0xE9);
}

// Keys that arrive faster than a screen reads them wait their turn: each
// keystroke (a key-down and the character it types) arrives once, in order,
// however many come between two reads.
TEST_F(InputStateTest, KeysTypedBetweenTwoReadsAllArriveInOrder)
{
    struct Case {
        int perRead;  // keystrokes between two reads
        int pumps;    // pumps a pass
    };
    // The cases run from one keystroke a read to all 15 characters at once. With 5 keystrokes and
    // 1 pump, three rounds read one key each and the other 12 are still waiting when ReadKeys
    // drains them.
    for (const Case c : {Case{1, 2}, Case{2, 2}, Case{5, 1}, Case{15, 3}}) {
        // The queue must start empty, or keys left by a failed case would spoil the next.
        ClearPendingKeys();
        const std::string text = "T5 painted lake";
        std::string read;
        for (std::size_t i = 0; i < text.size(); i += static_cast<std::size_t>(c.perRead)) {
            Type(text.substr(i, static_cast<std::size_t>(c.perRead)));
            for (int p = 0; p < c.pumps; ++p) DeliverPendingKey();
            if (gInputState.lastKey != 0) read += static_cast<char>(gInputState.lastKey);
            gInputState.lastKey = 0;
        }
        read += ReadKeys(c.pumps);
        EXPECT_EQ(read, text) << c.perRead << " keys a read, " << c.pumps << " pumps a pass";
    }
    ClearPendingKeys();
    // BackSpace sends 8 both as key-down and as character, so the two messages of one stroke look
    // alike. 25 strokes must still give 25 keys, not 50.
    for (int i = 0; i < 25; ++i) {
        GameWindowProc(WindowMessage::Key(plat::vk::kBack));
        GameWindowProc(WindowMessage::Char(8));
    }
    EXPECT_EQ(ReadKeys(2), std::string(25, '\b')) << "each BackSpace is one key";
}

// A key that no screen reads does not hold the others back for ever.
TEST_F(InputStateTest, AnUnreadKeyGivesWayToTheNextAfterAFewPumps)
{
    // 'a' goes straight into lastKey because nothing is unread, and 'b' has to wait behind it.
    Type("ab");
    EXPECT_EQ(gInputState.lastKey, 'a');
    for (int p = 0; p < kStaleKeyPumps; ++p) DeliverPendingKey();
    EXPECT_EQ(gInputState.lastKey, 'a') << "still standing while a screen may read it";
    // One pump beyond kStaleKeyPumps replaces the unread 'a', which is then lost.
    DeliverPendingKey();
    EXPECT_EQ(gInputState.lastKey, 'b');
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
    // The latch keeps the place of the first click until a reader sets clickLatched to 0, while
    // mouseX and mouseY follow each message.
    EXPECT_EQ(gInputState.latchX, 10) << "the first click stays latched";
    EXPECT_EQ(gInputState.mouseX, 30);

    GameWindowProc(WindowMessage::Mouse(MessageKind::RightButtonDown, 50, 60));
    // The three button fields exclude each other: a press sets its own and clears the other two.
    EXPECT_EQ(gInputState.left, 0);
    EXPECT_EQ(gInputState.middle, 0);
    EXPECT_EQ(gInputState.right, 1);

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
    // The channel number makes no difference to the answer, not even a negative one.
    for (int channel : {0, 16, 20, 21, -1}) EXPECT_FALSE(GameWindowProc(WindowMessage::SoundDone(channel)));
}

TEST_F(InputStateTest, ThePaletteTimerStepsTheCycle)
{
    gPaletteCycle = PaletteCycleState{};
    StartPaletteCycling();
    EXPECT_TRUE(GameWindowProc(WindowMessage::TimerTick(kPaletteTimerId)));
    // The first tick only uses up the start delay; the second is the first to move a range.
    EXPECT_EQ(gPaletteCycle.startDelay, 0);
    GameWindowProc(WindowMessage::TimerTick(kPaletteTimerId));
    EXPECT_EQ(gPaletteCycle.ranges[0].offset, 1);
    // Ticks are told apart by timer id, so one from another timer must leave the offset alone.
    GameWindowProc(WindowMessage::TimerTick(7));
    EXPECT_EQ(gPaletteCycle.ranges[0].offset, 1) << "another timer";
    // The fixture does not reset the palette cycle, so the test does it itself.
    gPaletteCycle = PaletteCycleState{};
}

} // namespace
