// The line editors and number input, driven by scripted keys.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/window_messages.h"

#include "game/core/shell/main_window.h"

#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/line_editors.h"
#include "game/view/toolkit/text_output.h"

#include "tests/common/screen_fixture.h"

namespace {

// Runs the editors on a headless screen. The keys have to be scripted before the editor is called,
// because the editor does not return until it reads Enter or Esc.
class LineEditors : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen_test::InstallMadeUpFonts();
        CurrentPane = kPaneWholeScreen;
    }
    // One key every other pump: an editor pass pumps twice and reads one key.
    void Keys(std::initializer_list<int> keys)
    {
        // Frames count on from the pumps already made, so a second script in the same test starts
        // after the first one has been used up.
        std::uint64_t frame = GameWindowLayer().FrameCount() + 1;
        for (int k : keys) {
            // Enter, Esc and BackSpace are sent as key presses; other values go as bare
            // characters, so codes such as 200 or 7 reach the editor unchanged.
            if (k == 13 || k == 27 || k == 8)
                script.Key(frame, k);
            else
                script.Add(frame, plat::WindowMessage::Char(k));
            frame += 2;
        }
        screen.Script(script);
    }
    // Types the text one character every other frame and then presses the key given as end, 13 to
    // accept or 27 to cancel.
    void Text(const std::string& text, int end)
    {
        std::uint64_t frame = GameWindowLayer().FrameCount() + 1;
        for (char c : text) {
            script.Type(frame, std::string(1, c));
            frame += 2;
        }
        script.Key(frame, end);
        screen.Script(script);
    }
    screen_test::HeadlessScreen screen;
    plat::ScriptedInput script;
};

TEST_F(LineEditors, TheLengthLimitLeavesRoomForTheNul)
{
    char buffer[10] = "junk";
    Text("abcdefghijkl", 13);
    // The third argument 1 starts with an empty line, so "junk" is dropped, while 0 continues
    // after the old text. A limit of 10 keeps nine characters, so j, k and l are refused.
    EditLine(kPaneWholeScreen, buffer, 1, 10, 0, 0);
    EXPECT_STREQ(buffer, "abcdefghi");
}

TEST_F(LineEditors, EditingContinuesAfterTheTextAndBackspaceTakesTheLast)
{
    char buffer[40] = "Tank";
    // Tank becomes Tanks, then Tank, then Tan, and X makes TanX.
    Keys({'s', 8, 8, 'X', 13});
    EditLine(kPaneWholeScreen, buffer, 0, 40, 0, 0);
    EXPECT_STREQ(buffer, "TanX");
}

TEST_F(LineEditors, OnlySpaceToLowerCaseZIsTaken)
{
    char buffer[40] = "";
    // '{' is the first code after 'z' and is refused, as are '~', 200 and 7; the space is the
    // lowest code taken.
    Keys({'A', '{', '~', '9', ' ', '!', 'z', 200, 7, 13});
    EditLine(kPaneWholeScreen, buffer, 1, 40, 0, 0);
    EXPECT_STREQ(buffer, "A9 !z");
}

TEST_F(LineEditors, EscEmptiesTheBufferAndPromptLineReportsIt)
{
    char buffer[40] = "keep";
    Keys({'a', 27});
    EXPECT_FALSE(PromptLine(kPaneWholeScreen, buffer, "Name:", 0, 40, 0, 0));
    EXPECT_STREQ(buffer, "");
    // The buffer is empty after Esc, so continuing from it gives just "b".
    Keys({'b', 13});
    EXPECT_TRUE(PromptLine(kPaneWholeScreen, buffer, "Name:", 0, 40, 0, 0));
    EXPECT_STREQ(buffer, "b");
}

TEST_F(LineEditors, ALongerStartingTextCanOnlyBeShortened)
{
    char buffer[200] = "0123456789";
    // With a limit of 5 the ten characters are already too many, so x is refused. BackSpace takes
    // the 9, and y is refused because nine are still over the limit.
    Keys({'x', 8, 'y', 13});
    EditLine(kPaneWholeScreen, buffer, 0, 5, 0, 0);
    EXPECT_STREQ(buffer, "012345678");
}

TEST_F(LineEditors, TheMaskedEditorTakesTheSameKeysAndShowsOnlyStars)
{
    // The hook's lambda captures nothing, so it can reach the list only because the list is
    // static; it is cleared because it would outlive a single run.
    static std::vector<std::string> printed;
    printed.clear();
    SetTextHook([](std::int32_t, std::int16_t, std::int16_t, const plat::GlyphColourTable&, const char* t) {
        if (t != nullptr) printed.emplace_back(t);
    });
    char buffer[10] = "old";
    Keys({'S', 'e', 'c', 'r', 'e', 't', 'X', 8, '1', '2', '3', '4', 13});
    EditLineMasked(kPaneWholeScreen, buffer, 1, 10, 0, 0);
    // The hook is removed before the checks, since a failed ASSERT leaves the test at once and
    // would keep it installed.
    SetTextHook(nullptr);
    EXPECT_STREQ(buffer, "Secret123");  // nine characters at most, as EditLine
    ASSERT_FALSE(printed.empty());
    for (const std::string& t : printed) {
        EXPECT_EQ(t.find_first_not_of('*'), std::string::npos) << t;
        EXPECT_LE(t.size(), 9u);
    }
    EXPECT_EQ(printed.back(), "*********");
}

// One typed text with its closing key, and what the signed and the unsigned input make of it.
struct NumberCase {
    const char* typed;
    int end;
    int inputNumber;
    int inputUnsigned;
};

class NumberInput : public LineEditors, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberInput, ConvertsLikeTheGame)
{
    const NumberCase& c = GetParam();
    Text(c.typed, c.end);
    EXPECT_EQ(InputNumber(kPaneStatusLine, "Value?"), c.inputNumber);
    // The first call has used up its keys, so the same text is scripted again.
    Text(c.typed, c.end);
    EXPECT_EQ(InputUnsigned(kPaneStatusLine, "Value?"), c.inputUnsigned);
}

// The signed result wraps to 16 bits: 65535 becomes -1 and 70000 - 65536 = 4464. The unsigned one
// is held to 0 to 65535, so -5 gives 0 and 70000 gives 65535. Esc gives -9999 or 0, and reading
// stops at the first character that is no digit.
INSTANTIATE_TEST_SUITE_P(Cases, NumberInput,
                         ::testing::Values(NumberCase{"123", 13, 123, 123}, NumberCase{"-5", 13, -5, 0},
                                           NumberCase{"65535", 13, -1, 65535}, NumberCase{"70000", 13, 4464, 65535},
                                           NumberCase{"12", 27, -9999, 0}, NumberCase{"  7x9", 13, 7, 7}));

TEST_F(LineEditors, EditNumberStartsWithTheOldValue)
{
    // Editing starts with "42" in the line: two BackSpaces leave it empty, which reads as 0, and a
    // 7 is added behind it to give 427. Esc also gives 0, not the old value.
    Keys({8, 8, 13});
    EXPECT_EQ(EditNumber(kPaneStatusLine, "Speed", 42), 0);
    Keys({'7', 13});
    EXPECT_EQ(EditNumber(kPaneStatusLine, "Speed", 42), 427);
    Keys({27});
    EXPECT_EQ(EditNumber(kPaneStatusLine, "Speed", 42), 0);
    // Adding 0 to "30" makes 300, which is held to 255; -3 below is held to 0.
    Keys({'0', 13});
    EXPECT_EQ(EditByte(kPaneStatusLine, "Armour", 30), 255);
    Keys({8, 8, '-', '3', 13});
    EXPECT_EQ(EditByte(kPaneStatusLine, "Armour", 30), 0);
}

// A text with no digits after the blanks and the sign, an empty text and a null pointer all give
// 0, so 0 does not show whether a number was there.
TEST(ParseInt, TakesBlanksASignAndDigits)
{
    EXPECT_EQ(ParseInt("  -42abc"), -42);
    EXPECT_EQ(ParseInt("+7"), 7);
    EXPECT_EQ(ParseInt("x1"), 0);
    EXPECT_EQ(ParseInt(""), 0);
    EXPECT_EQ(ParseInt(nullptr), 0);
}

} // namespace
